/*
 * Checks how a clip gets its length and how the engine's library files clips under their names.
 * Bad input is not fatal: a bad length is logged and becomes 0, and a missing name gives a null
 * clip and a log entry.
 */
#include "platform/media/audio_clip.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/media/audio_clip_library.h"
#include "platform/media/media_context.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using media_test::Logged;

TEST(AudioClipTest, LengthComesFromTheSamplesOrIsGiven) {
  Engine e;
  e.log.echo = false;
  // 44100 samples over 2 channels are 22050 frames, which last 1 s at 22050 frames per second.
  auto stereo = AudioClip::CreateFromSamples("beep", std::vector<float>(44100, 0.f), 2, 22050);
  EXPECT_FLOAT_EQ(stereo->length(), 1.f);
  EXPECT_TRUE(stereo->hasSamples());

  EXPECT_FLOAT_EQ(AudioClip::Create("bad", -3.f)->length(), 0.f);
  EXPECT_FLOAT_EQ(AudioClip::Create("bad", std::nanf(""))->length(), 0.f);
  EXPECT_TRUE(Logged(e, "length must be"));
}

TEST(AudioClipTest, TheEnginesLibraryFindsClipsByName) {
  Engine e;
  e.log.echo = false;
  AudioClipLibrary& clips = MediaContext::Current().clips;
  EXPECT_TRUE(clips.Add(AudioClip::Create("twinkle", 0.8f)));
  EXPECT_TRUE(clips.Add(AudioClip::Create("twinkle", 0.9f)));  // replaces
  EXPECT_EQ(clips.size(), 1u);
  ASSERT_NE(clips.Find("twinkle"), nullptr);
  EXPECT_FLOAT_EQ(clips.Find("twinkle")->length(), 0.9f);

  // Names match by exact case, so this misses although twinkle is present.
  EXPECT_EQ(clips.Find("Twinkle"), nullptr);
  EXPECT_TRUE(Logged(e, "'Twinkle' is not in the library"));
  EXPECT_FALSE(clips.Add(nullptr));
  // A clip without a name could not be looked up, so it is refused just as a null one is.
  EXPECT_FALSE(clips.Add(AudioClip::Create("", 1.f)));
  EXPECT_TRUE(clips.Remove("twinkle"));
  EXPECT_FALSE(clips.Contains("twinkle"));

  Engine other;  // each engine has its own library
  EXPECT_EQ(MediaContext::Current().clips.size(), 0u);
}

}  // namespace
}  // namespace engine
