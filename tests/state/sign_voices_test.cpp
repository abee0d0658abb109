// The road signs' voice lines read from the sounds file: good entries give
// each sign its clip, bad ones are logged and skipped, and no list at all
// leaves every sign silent without a complaint.

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/media_context.h"
#include "state/sound_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Needs only an engine with a media context, since the voices are read straight from parsed JSON
// with no scene or sound manager.
class SignVoicesTest : public ::testing::Test {
 protected:
  SignVoicesTest() {
    e.log.echo = false;
    // Installed in the constructor so that it is in place before a test creates any clip.
    engine::MediaContext::Install(e);
  }
  // Counts and removes the logged lines, so in a loop each case sees its own errors alone.
  int Errors() {
    int errors = 0;
    for (const engine::LogLine& line : e.log.TakeLines())
      if (line.level == engine::LogLevel::Error) ++errors;
    return errors;
  }
  engine::Engine e;
};

TEST_F(SignVoicesTest, EachGoodEntryGivesItsSignAClip) {
  const json file = json::parse(R"({"signVoices": [
    {"sign": "sign_turn_left", "clip": "voice_sign_turn_left", "length": 1.4},
    {"sign": "sign_bridge", "clip": "voice_sign_bridge", "length": 1.1}]})");
  const auto voices = game::SoundData::SignVoicesFromJson(file, "sounds.json");
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices.at("sign_turn_left")->name(), "voice_sign_turn_left");
  EXPECT_FLOAT_EQ(voices.at("sign_bridge")->length(), 1.1f);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(SignVoicesTest, BadEntriesAreSkippedAndTheRestKept) {
  struct Case {
    const char* file;
    std::size_t kept;
    int errors;
  };
  // A file without the list is valid and logs nothing, but a list of the wrong type is one error.
  // After that each bad entry costs one error and only itself: a missing sign, a clip name written
  // as a path, a negative or missing length, or an item that is no object. In the last case 7 is
  // dropped and "b" is kept, giving one voice and one error.
  const std::vector<Case> cases = {
      {R"({})", 0, 0},
      {R"({"signVoices": "loud"})", 0, 1},
      {R"({"signVoices": [{"clip": "voice_a", "length": 1}, {"sign": "b", "clip": "voice_b", "length": 1}]})", 1, 1},
      {R"({"signVoices": [{"sign": "a", "clip": "../../etc/passwd", "length": 1}]})", 0, 1},
      {R"({"signVoices": [{"sign": "a", "clip": "voice_a", "length": -2}, {"sign": "b", "clip": "voice_b"}]})", 0, 2},
      {R"({"signVoices": [7, {"sign": "b", "clip": "voice_b", "length": 2}]})", 1, 1},
  };
  for (const Case& c : cases) {
    const auto voices = game::SoundData::SignVoicesFromJson(json::parse(c.file), "sounds.json");
    EXPECT_EQ(voices.size(), c.kept) << c.file;
    EXPECT_EQ(Errors(), c.errors) << c.file;
  }
}

}  // namespace
