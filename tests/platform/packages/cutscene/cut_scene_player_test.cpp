// The cut-scene player: markers fire once, in time order, at the frame the
// playhead reaches them (also when one frame passes several); stopping,
// pausing, the end of playback and the clocks it follows.

#include "platform/packages/cutscene/cut_scene_player.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/cutscene/activation_track.h"
#include "platform/packages/cutscene/marker_track.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// One marker callback as it happened, kept in firing order so tests can compare order as well as
// timing.
struct Fired {
  std::string name;
  double at;  // the playhead when it fired
  std::uint64_t frame;
};

class CutScenePlayerTest : public ::testing::Test {
 protected:
  // The holder is made inactive so that a test can add markers and choose modes first. Activating
  // it is what starts playback, and a marker at time 0 fires from that point on.
  CutScenePlayerTest() {
    e.log.echo = false;
    holder = GameObject::Create("Director");
    holder->SetActive(false);
    player = holder->AddComponent<CutScenePlayer>();
    markers = &player->timeline.AddTrack<MarkerTrack>("Markers");
    player->stopped.Add([this] { ++stops; });
  }

  // The name is captured by value because the callback runs long after this call returns. The
  // playhead is read inside the callback, so it is the time of firing and not the marker's own
  // time.
  void Mark(const std::string& name, double time, MarkerTrack* track = nullptr) {
    (track ? track : markers)->AddMarker(name, time, [this, name] {
      fired.push_back({name, player->time(), e.time.frameCount});
    });
  }

  // Steps the whole engine, so the player is driven by its clock. Tests in Manual mode call
  // Advance on the player instead.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.Step(kFrame);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Fired& f : fired) names.push_back(f.name);
    return names;
  }

  Engine e;
  GameObject* holder = nullptr;
  CutScenePlayer* player = nullptr;
  MarkerTrack* markers = nullptr;
  std::vector<Fired> fired;
  int stops = 0;
};

TEST_F(CutScenePlayerTest, EachMarkerFiresOnceOnTheFrameThePlayheadReachesIt) {
  for (double t : {0.0, 0.25, 0.5, 1.0, 1.5}) Mark(std::to_string(t), t);
  holder->SetActive(true);
  // 200 frames are about 3.3 s, well past the last marker at 1.5. With no fixed duration the
  // timeline ends at that marker, so the run also covers the end of playback.
  Frames(200);
  ASSERT_EQ(fired.size(), 5u);
  const double times[] = {0.0, 0.25, 0.5, 1.0, 1.5};
  for (std::size_t i = 0; i < fired.size(); ++i) {
    SCOPED_TRACE(fired[i].name);
    EXPECT_GE(fired[i].at, times[i]) << "never early";
    // Taking one frame off gives the playhead of the frame before, which must still be short of
    // the marker. The small margin absorbs rounding from adding up sixtieths.
    EXPECT_LT(fired[i].at - kFrame, times[i] + 1e-9) << "on the first frame past it, not later";
  }
  EXPECT_EQ(stops, 1) << "the end of playback stops once";
  EXPECT_TRUE(player->reachedEnd());
  EXPECT_EQ(player->state(), PlayState::Stopped);
}

TEST_F(CutScenePlayerTest, AFrameThatPassesSeveralMarkersFiresThemInTimeOrderAcrossTracks) {
  auto& second = player->timeline.AddTrack<MarkerTrack>("More markers");
  // Manual mode lets one Advance stand for one long frame, here one that passes five markers at
  // once.
  player->timeUpdateMode = CutSceneUpdateMode::Manual;
  Mark("c", 0.6);
  Mark("a", 0.2, &second);
  Mark("b-first-track", 0.4);
  Mark("b-second-track", 0.4, &second);
  Mark("d", 0.9, &second);
  Mark("later", 2.0);
  holder->SetActive(true);
  player->Advance(1.0);
  // Times are merged across both tracks, and the two markers at 0.4 fire in the order their tracks
  // were added. The order in which markers were added to a track plays no part: c went in before
  // b.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b-first-track", "b-second-track", "c", "d"}));
  player->Advance(0.5);
  EXPECT_EQ(fired.size(), 5u) << "nothing fires twice, nothing new before 2 s";
  // This brings the playhead to exactly 2.0, so a marker fires when it is reached and need not be
  // passed.
  player->Advance(0.5);
  EXPECT_EQ(Names().back(), "later");
}

TEST_F(CutScenePlayerTest, StopMidwayFiresNoLaterMarkerAndSignalsOnce) {
  Mark("early", 0.2);
  Mark("late", 1.0);
  holder->SetActive(true);
  // 30 frames are 0.5 s, between the two markers. The 120 frames after the stop would carry a
  // running playhead past 1.0.
  Frames(30);
  player->Stop();
  // The second Stop finds the player already stopped and must not signal again.
  player->Stop();
  Frames(120);
  EXPECT_EQ(Names(), std::vector<std::string>{"early"});
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(player->reachedEnd());
  EXPECT_EQ(player->state(), PlayState::Stopped);
}

TEST_F(CutScenePlayerTest, AMarkerThatStopsThePlayerDropsTheRestOfItsFrame) {
  player->timeUpdateMode = CutSceneUpdateMode::Manual;
  markers->AddMarker("stop", 0.3, [this] { player->Stop(); });
  Mark("same frame", 0.5);
  holder->SetActive(true);
  // This step passes both markers and the timeline's end at 0.5. The stop at 0.3 must drop the
  // later marker, and reaching the end in the same step must not signal a second time.
  player->Advance(1.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(stops, 1);
}

TEST_F(CutScenePlayerTest, AMarkerThatPausesStillLetsTheMarkersItsFrameHasPassedFire) {
  player->timeUpdateMode = CutSceneUpdateMode::Manual;
  markers->AddMarker("pause", 0.3, [this] { player->Pause(); });
  Mark("same frame", 0.5);
  Mark("after the pause", 0.9);
  holder->SetActive(true);
  // The step to 0.6 passes the pause at 0.3 and the marker at 0.5. Pausing doesn't move the
  // playhead back, so the marker at 0.5 has to fire now or it would be lost.
  player->Advance(0.6);
  EXPECT_EQ(Names(), std::vector<std::string>{"same frame"});
  EXPECT_EQ(player->state(), PlayState::Paused);
  player->Advance(1.0);
  EXPECT_EQ(fired.size(), 1u) << "paused, the playhead stands still";
  player->Resume();
  // Playback goes on from 0.6, not from the 1.6 that the ignored Advance would have given, and so
  // it still reaches 0.9.
  player->Advance(1.0);
  EXPECT_EQ(Names().back(), "after the pause");
}

TEST_F(CutScenePlayerTest, PausedOrAtTimeScaleZeroThePlayheadStandsStill) {
  Mark("half", 0.5);
  holder->SetActive(true);
  // 10 frames put the playhead near 0.17, before the marker. Each 2 s wait that follows would pass
  // 0.5 if the playhead moved.
  Frames(10);
  const double before = player->time();
  Time::SetTimeScale(0.f);
  Frames(120);
  EXPECT_DOUBLE_EQ(player->time(), before) << "game time drives it";
  Time::SetTimeScale(1.f);
  player->Pause();
  Frames(120);
  EXPECT_DOUBLE_EQ(player->time(), before);
  EXPECT_TRUE(fired.empty());
  player->Resume();
  // 40 more frames bring it to about 0.83. That passes the marker only if the time before the
  // pause was kept.
  Frames(40);
  EXPECT_EQ(Names(), std::vector<std::string>{"half"});
}

TEST_F(CutScenePlayerTest, RealTimeModeRunsWhileTheGameIsFrozen) {
  player->timeUpdateMode = CutSceneUpdateMode::UnscaledGameTime;
  Mark("half", 0.5);
  holder->SetActive(true);
  Time::SetTimeScale(0.f);
  // 40 real frames are about 0.67 s, enough to pass the marker although game time doesn't advance.
  Frames(40);
  EXPECT_EQ(Names(), std::vector<std::string>{"half"});
}

TEST_F(CutScenePlayerTest, SetTimeJumpsWithoutFiringTheMarkersItSkips) {
  player->timeUpdateMode = CutSceneUpdateMode::Manual;
  Mark("skipped", 0.5);
  Mark("after", 1.2);
  // Makes the timeline longer than its last marker, which would otherwise end it at 1.2.
  player->timeline.SetFixedDuration(2.0);
  holder->SetActive(true);
  // The jump passes the marker at 0.5 without firing it. The Advance then covers 1.0 to 1.5, and
  // only what lies in that span may fire.
  player->SetTime(1.0);
  player->Advance(0.5);
  EXPECT_EQ(Names(), std::vector<std::string>{"after"});
}

TEST_F(CutScenePlayerTest, HoldStaysOnTheLastFrameAndLoopFiresTheMarkersEachRound) {
  Mark("start", 0.0);
  Mark("end", 1.0);
  player->extrapolationMode = CutSceneWrapMode::Hold;
  holder->SetActive(true);
  // 2.5 s against a timeline of 1 s: the playhead stops at 1.0 while the state stays Playing, so
  // no stop is signalled.
  Frames(150);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(player->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(player->time(), 1.0);
  EXPECT_EQ(stops, 0);

  // Going inactive ends the held playback and activating starts a new one from 0. The record is
  // cleared in between so that the second half counts only its own markers.
  holder->SetActive(false);
  fired.clear();
  player->extrapolationMode = CutSceneWrapMode::Loop;
  player->timeUpdateMode = CutSceneUpdateMode::Manual;
  holder->SetActive(true);
  for (int i = 0; i < 5; ++i) player->Advance(0.5);  // 2.5 s: two rounds and a half
  // Each round fires its end marker before the next round's start marker. 2.5 s cross the end
  // twice and begin three rounds, which gives three starts and two ends.
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "end", "start", "end", "start"}));
}

TEST_F(CutScenePlayerTest, DisablingStopsAndEnablingPlaysFromTheStartAgain) {
  Mark("start", 0.0);
  Mark("late", 1.0);
  holder->SetActive(true);
  Frames(20);
  holder->SetActive(false);
  EXPECT_EQ(stops, 1);
  holder->SetActive(true);
  // 70 frames are about 1.17 s, enough to reach the marker at 1.0 from the start. The first
  // playback was cut off at 0.33 s, so that marker appears once and the start marker twice.
  Frames(70);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "start", "late"}));
}

TEST_F(CutScenePlayerTest, ActivationTrackShowsItsObjectInsideItsClipsAndAppliesThePostPlaybackState) {
  struct Case {
    ActivationPostPlayback post;
    bool activeBefore;
    bool activeAfterStop;
  };
  // LeaveAsIs expects true because playback stops while the clip still shows the object. The two
  // Revert rows differ only in the state beforehand, and each must get its own state back.
  const Case cases[] = {{ActivationPostPlayback::LeaveAsIs, false, true},
                        {ActivationPostPlayback::Inactive, true, false},
                        {ActivationPostPlayback::Active, false, true},
                        {ActivationPostPlayback::Revert, false, false},
                        {ActivationPostPlayback::Revert, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.post));
    holder->SetActive(false);
    GameObject* shown = GameObject::Create("Shown");
    shown->SetActive(c.activeBefore);
    auto& track = player->timeline.AddTrack<ActivationTrack>("Shown");
    track.target = shown;
    track.postPlaybackState = c.post;
    // The clip starts at 0.5 and lasts 1.0. The playhead is at 0.6 for the check inside it and at
    // 1.1 when the player stops, so the stop falls inside the clip too.
    track.AddClip(0.5, 1.0);
    player->timeline.SetFixedDuration(3.0);
    player->timeUpdateMode = CutSceneUpdateMode::Manual;
    holder->SetActive(true);
    EXPECT_FALSE(shown->activeSelf()) << "before its clip";
    player->Advance(0.6);
    EXPECT_TRUE(shown->activeSelf()) << "inside its clip";
    player->Advance(0.5);
    player->Stop();
    EXPECT_EQ(shown->activeSelf(), c.activeAfterStop);
    track.muted = true;  // leave the next case alone
  }
}

TEST_F(CutScenePlayerTest, BadMarkerTimesAreLoggedAndPlacedAtTheStart) {
  markers->AddMarker("not a time", -1.0);
  bool logged = false;
  // TakeLines hands over all logged lines, and the loop accepts an error anywhere among them.
  for (const LogLine& line : e.log.TakeLines()) logged |= line.level == LogLevel::Error;
  EXPECT_TRUE(logged);
  // The marker is kept and moved to 0 rather than dropped.
  EXPECT_DOUBLE_EQ((*markers->Markers())[0].time, 0.0);
}

}  // namespace
}  // namespace engine
