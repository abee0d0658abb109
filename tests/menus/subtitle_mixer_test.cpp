// Subtitle mixing: a clip shows its line and colour above weight 0.5, adds
// its alpha over the upper half of its weight, and a later clip overrides an
// earlier one; on a cut-scene player the line blends in, holds, blends out
// and switches at the midpoint of a cross-fade.

#include "menus/subtitle_data.h"
#include "menus/subtitle_data_playable.h"
#include "menus/subtitle_mixer.h"
#include "menus/subtitle_track.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/cutscene/cut_scene_player.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::MixerInput;

// Builds clip data directly, so the mixer can be tested without a track or a player.
game::SubtitleDataPlayable Line(const std::string& text, glm::vec4 color) {
  game::SubtitleDataPlayable p;
  p.text = text;
  p.color = color;
  return p;
}

// Holds an engine, one text element and a mixer. Tests pass the inputs to ProcessFrame by hand,
// except the last two, which go through the clip asset and a real track.
class SubtitleMixerTest : public ::testing::Test {
 protected:
  SubtitleMixerTest() {
    e.log.echo = false;
    text = engine::GameObject::Create("subtitleText")->AddComponent<engine::Text>();
    // Starts with visible text so that the first case, at weight 0, proves the mixer clears the
    // element and does not merely leave it alone.
    text->text = "left over";
  }
  engine::Engine e;
  engine::Text* text = nullptr;
  game::SubtitleMixer mixer;
};

TEST_F(SubtitleMixerTest, WeightDecidesTextAndAlpha) {
  const game::SubtitleDataPlayable red = Line("Hello", {1.f, 0.f, 0.f, 0.8f});
  struct Case {
    float weight;
    const char* text;
    float alpha;
  };
  // Alpha is the colour's own alpha times twice the weight above one half. At weight 0.75 that is
  // 0.8 * 2 * 0.25 = 0.4, and at 1 it is the full 0.8. Exactly 0.5 still shows nothing.
  const Case cases[] = {{0.f, "", 0.f}, {0.25f, "", 0.f}, {0.5f, "", 0.f},
                        {0.75f, "Hello", 0.4f}, {1.f, "Hello", 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    mixer.ProcessFrame({{&red, c.weight, true}}, text);
    EXPECT_EQ(text->text, c.text);
    EXPECT_NEAR(text->color.a, c.alpha, 1e-6);
    // The colour is checked only where a line shows, because below that the element holds no clip
    // colour.
    if (c.weight > 0.5f) {
      EXPECT_EQ(glm::vec3(text->color), glm::vec3(1.f, 0.f, 0.f));
    }
  }
}

TEST_F(SubtitleMixerTest, LaterInputsOverrideAndAlphasAdd) {
  const game::SubtitleDataPlayable a = Line("first", {1.f, 0.f, 0.f, 1.f});
  const game::SubtitleDataPlayable b = Line("second", {0.f, 0.f, 1.f, 1.f});
  // Both weights are above one half, so both count: the second input supplies text and colour,
  // while the alphas add up as 0.8 + 0.2. Real cross-fades have weights that sum to 1, so this
  // overlap has to be fed in by hand.
  mixer.ProcessFrame({{&a, 0.9f, true}, {&b, 0.6f, true}}, text);
  EXPECT_EQ(text->text, "second");
  EXPECT_EQ(glm::vec3(text->color), glm::vec3(0.f, 0.f, 1.f));
  EXPECT_NEAR(text->color.a, 0.8f + 0.2f, 1e-6);

  // The alphas sum to 2 here and are limited to 1.
  mixer.ProcessFrame({{&a, 1.f, true}, {&b, 1.f, true}}, text);
  EXPECT_FLOAT_EQ(text->color.a, 1.f) << "two held lines never go past opaque";
}

TEST_F(SubtitleMixerTest, InvalidOrStoppedInputsAreSkipped) {
  const game::SubtitleDataPlayable a = Line("shown", {1.f, 1.f, 1.f, 1.f});
  const game::SubtitleDataPlayable b = Line("not playing", {1.f, 1.f, 1.f, 1.f});
  // The stopped clip comes last at full weight, so it would replace the text if it were counted.
  // The null entry comes first, so mixing must carry on past it.
  mixer.ProcessFrame({{nullptr, 1.f, true}, {&a, 1.f, true}, {&b, 1.f, false}}, text);
  EXPECT_EQ(text->text, "shown");
  EXPECT_FLOAT_EQ(text->color.a, 1.f);
  // No inputs clear the element completely: the colour becomes zero in all four channels, not just
  // in alpha.
  mixer.ProcessFrame({}, text);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(text->color, glm::vec4(0.f));
  mixer.ProcessFrame({{&a, 1.f, true}}, nullptr);  // no element: nothing to write, no crash
}

TEST_F(SubtitleMixerTest, TheClipAssetHandsEachPlaybackItsOwnCopyOfTheDefaults) {
  game::SubtitleData asset;
  EXPECT_EQ(asset.subtitleData.text, "A Subtitle");
  EXPECT_EQ(asset.subtitleData.color, glm::vec4(1.f));
  EXPECT_EQ(asset.clipCaps(), engine::ClipCapsBlending | engine::ClipCapsExtrapolation);
  auto playable = asset.CreatePlayable();
  // Changed after the playable exists, so the old text below shows that the copy was made at
  // creation.
  asset.subtitleData.text = "changed later";
  // The cast is to a reference, so a playable of another type throws and fails the test instead of
  // giving a null pointer.
  EXPECT_EQ(dynamic_cast<game::SubtitleDataPlayable&>(*playable).text, "A Subtitle");
}

TEST_F(SubtitleMixerTest, OnAPlayerALineBlendsInHoldsBlendsOutAndCrossFadesAtTheMidpoint) {
  auto* holder = engine::GameObject::Create("Director");
  // Kept inactive while the track is filled, so that the player first wakes with its mode, binding
  // and clips in place.
  holder->SetActive(false);
  auto* player = holder->AddComponent<engine::CutScenePlayer>();
  // Time moves only through the Advance calls below, which puts each sample at an exact moment.
  player->timeUpdateMode = engine::CutSceneUpdateMode::Manual;
  auto& lines = player->timeline.AddTrack<game::SubtitleTrack>();
  lines.binding = text;
  // Starts at 1 s and lasts 3 s, so it ends at 4 s, with a blend-in of 1 s and no blend-out of its
  // own.
  lines.AddSubtitle(1.0, 3.0, "one", {1.f, 1.f, 1.f, 1.f}, 1.0, 0.0);
  // Runs from 3 s to 6 s and blends out over the last second. Between 3 s and 4 s the overlap sets
  // both weights: at 3.25 s "one" has 0.75 and "two" 0.25, so only "one" shows, at alpha 0.5.
  lines.AddSubtitle(3.0, 3.0, "two", {1.f, 1.f, 1.f, 1.f}, 0.0, 1.0);  // overlaps "one" by 1 s
  holder->SetActive(true);

  struct Moment {
    double at;
    const char* text;
    float alpha;
  };
  const Moment moments[] = {
      {0.5, "", 0.f},     {1.25, "", 0.f},    {1.75, "one", 0.5f}, {2.5, "one", 1.f},  // blend in, hold
      {3.25, "one", 0.5f}, {3.75, "two", 0.5f},                                      // cross-fade
      {4.5, "two", 1.f},  {5.5, "", 0.f},     {6.5, "", 0.f}};                         // blend out, gone
  double now = 0.0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Advance takes a step, not a position, so the previous moment is subtracted: going from 0.5
    // to 1.25 advances by 0.75 s.
    player->Advance(m.at - now);
    now = m.at;
    EXPECT_EQ(text->text, m.text);
    EXPECT_NEAR(text->color.a, m.alpha, 1e-5);
  }
  // The last sample, at 6.5 s, lies past the end of "two" at 6 s, so the player has stopped by
  // itself.
  EXPECT_EQ(player->state(), engine::PlayState::Stopped);
  EXPECT_EQ(text->text, "") << "a stopped cut scene leaves no line behind";
}

}  // namespace
