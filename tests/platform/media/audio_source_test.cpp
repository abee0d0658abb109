/*
 * Steps an engine by hand in 0.1 s frames and checks where playback stands after each run of
 * frames. Position, pause state and one-shots are read back from the source itself, and one test
 * plugs in a recording backend to see which notifications go out and in what order. The fixture
 * supplies a source with a two-second clip that has already been through one frame, while the
 * timeline table builds a new engine for each row. Log checks consume the lines they read, so
 * their order within a test matters.
 */
#include "platform/media/audio_source.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/media/audio_backend.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_listener.h"
#include "platform/media/media_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using media_test::Logged;
using media_test::Frames;

// Turns each backend callback into a short string, so a whole sequence of calls can be compared as
// one vector. Numbers are cut to the first three characters of std::to_string: 0.5f prints as
// 0.500000 and is kept as 0.5.
struct Recorder : AudioBackend {
  std::vector<std::string> events;
  void OnPlay(AudioSource& s) override { events.push_back("play@" + std::to_string(s.time()).substr(0, 3)); }
  void OnStop(AudioSource&) override { events.push_back("stop"); }
  void OnPause(AudioSource&) override { events.push_back("pause"); }
  void OnUnPause(AudioSource&) override { events.push_back("unpause"); }
  void OnOneShot(AudioSource&, const AudioClip& c, float scale) override {
    events.push_back("oneshot:" + c.name() + "x" + std::to_string(scale).substr(0, 3));
  }
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    e.log.echo = false;
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(twoSeconds);
    e.Step(0.1);  // Start
  }
  // Declared first, so it is built before the clip and destroyed after it. GameObject::Create in
  // the constructor body is not handed an engine, so one has to exist by then.
  Engine e;
  std::shared_ptr<AudioClip> twoSeconds = AudioClip::Create("song", 2.f);
  AudioSource* source = nullptr;
};

// Frames of 0.1 s; the frame of the call itself does not move the sound.
TEST(AudioSourceTimeline, PlaysByRealTimeTimesPitch) {
  struct Case {
    const char* name;
    bool loop;
    float pitch;
    float delay;
    float timeScale;
    int frames;
    // Stays true while a delay is still running and while pitch 0 holds the sound in place; it
    // turns false when a clip that does not loop reaches its end.
    bool playing;
    float time;
  };
  // The expected time is frames x 0.1 x pitch once the delay is used up, wrapped at 2 s when
  // looping and back to 0 when the clip has ended. 25 frames make 2.5 s, so the loop stands at 0.5
  // and the plain clip has stopped. At pitch 2, 11 frames cover 2.2 s and end it; after a 1 s
  // delay, 15 frames leave 0.5 s of sound.
  const Case cases[] = {
      {"midway", false, 1.f, 0.f, 1.f, 15, true, 1.5f},
      {"past the end", false, 1.f, 0.f, 1.f, 25, false, 0.f},
      {"loop wraps", true, 1.f, 0.f, 1.f, 25, true, 0.5f},
      {"double pitch", false, 2.f, 0.f, 1.f, 5, true, 1.0f},
      {"double pitch ends early", false, 2.f, 0.f, 1.f, 11, false, 0.f},
      {"half pitch", false, 0.5f, 0.f, 1.f, 30, true, 1.5f},
      {"pitch 0 holds", false, 0.f, 0.f, 1.f, 30, true, 0.f},
      {"waiting on its delay", false, 1.f, 1.f, 1.f, 5, true, 0.f},
      {"after its delay", false, 1.f, 1.f, 1.f, 15, true, 0.5f},
      {"delay then the clip", false, 1.f, 1.f, 1.f, 35, false, 0.f},
      {"game paused by time scale 0", false, 1.f, 0.f, 0.f, 15, true, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Create("song", 2.f));
    s->loop = c.loop;
    s->pitch = c.pitch;
    Time::SetTimeScale(c.timeScale);
    e.Step(0.1);
    if (c.delay > 0.f)
      s->PlayDelayed(c.delay);
    else
      s->Play();
    Frames(e, c.frames);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, 1e-4);
  }
}

// Five frames bring the position to 0.5, the pause keeps it there, and five more frames after
// UnPause bring it to 1.0, so the paused time is not caught up.
TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
  source->Play();
  Frames(e, 5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Frames(e, 30);  // longer than the clip
  EXPECT_NEAR(source->time(), 0.5f, 1e-4);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(e, 5);
  EXPECT_NEAR(source->time(), 1.0f, 1e-4);

  source->Pause();
  source->Play();  // Play restarts, even from a pause
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  auto* ui = GameObject::Create("ui")->AddComponent<AudioSource>();
  ui->SetClip(twoSeconds);
  ui->ignoreListenerPause = true;
  e.Step(0.1);
  source->Play();
  ui->Play();
  AudioListener::SetPause(true);
  Frames(e, 5);
  // A source held by the listener still counts as playing, unlike one held by its own Pause; only
  // its time stands still.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
  EXPECT_NEAR(ui->time(), 0.5f, 1e-4);
  AudioListener::SetPause(false);
  Frames(e, 5);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipUntilTheirOwnEnd) {
  source->PlayOneShot(AudioClip::Create("click", 0.3f), 0.5f);
  source->PlayOneShot(AudioClip::Create("horn", 0.55f));
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  // One-shots alone make the source count as playing, although its clip was never started. After
  // 0.4 s the 0.3 s click is gone and the 0.55 s horn remains; after 0.6 s both are over.
  EXPECT_TRUE(source->isPlaying());
  Frames(e, 4);
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].clip->name(), "horn");
  Frames(e, 2);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->PlayOneShot(AudioClip::Create("click", 0.3f));
  source->Stop();  // ends one-shots too
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, BackendHearsEachChangeOnce) {
  Recorder backend;
  MediaContext::Current().audioBackend = &backend;
  source->PlayDelayed(0.5f);
  // 0.3 s is short of the 0.5 s delay, so nothing is reported yet; the next three frames pass it
  // and bring the first play event.
  Frames(e, 3);
  EXPECT_TRUE(backend.events.empty()) << "the clip starts when its delay is over";
  Frames(e, 3);
  source->Pause();
  source->UnPause();
  source->PlayOneShot(AudioClip::Create("click", 0.3f), 0.5f);
  source->Stop();
  source->Play();
  Frames(e, 25);  // reaches its end: the backend's sound ends by itself
  source->Play();
  source->gameObject().SetActive(false);
  // The clip's natural end adds no event, which is why two plays stand side by side. The single
  // stop after the one-shot covers both the clip and the one-shot, and the last stop comes from
  // deactivating the game object.
  const std::vector<std::string> expected = {"play@0.0", "pause", "unpause", "oneshot:clickx0.5", "stop",
                                             "play@0.0", "play@0.0", "stop"};
  EXPECT_EQ(backend.events, expected);
  // The context holds a plain pointer to a local, and the fixture's engine outlives this body, so
  // the pointer is cleared before the recorder goes away.
  MediaContext::Current().audioBackend = nullptr;
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  GameObject* radio = GameObject::Create("radio");
  AudioSource* music = nullptr;
  {
    BuildBatch batch;  // fields set before OnEnable, as a scene builder does
    music = radio->AddComponent<AudioSource>();
    music->SetClip(twoSeconds);
    music->loop = true;
  }
  // Neither Play nor a frame has run since the batch closed: enabling the source is what starts
  // it.
  EXPECT_TRUE(music->isPlaying());
  Frames(e, 5);
  radio->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  radio->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  // Enabling starts the clip over; the 0.5 s reached before the object was switched off is not
  // kept.
  EXPECT_FLOAT_EQ(music->time(), 0.f);
}

TEST_F(AudioSourceTest, BadRequestsAreLoggedAndChangeNothing) {
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Logged(e, "no clip"));

  source->PlayOneShot(nullptr);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_TRUE(Logged(e, "null"));

  source->SetClip(twoSeconds);
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Logged(e, "enable it first"));

  source->SetEnabled(true);
  source->Play();
  source->SetClip(AudioClip::Create("other", 1.f));  // a new clip stops the old one
  EXPECT_FALSE(source->isPlaying());
  // 5 s lies beyond the new 1 s clip, and the position ends up strictly below the clip's length.
  source->SetTime(5.f);
  EXPECT_LT(source->time(), 1.f);
}

}  // namespace
}  // namespace engine
