#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  Routine Timed(double seconds, std::string tag) {
    co_await WaitForSeconds(seconds);
    steps.push_back(tag);
  }
  Routine Realtime(double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    steps.push_back("real");
  }
  Routine Nested() {
    steps.push_back("outer-begin");
    co_await Timed(0.5, "inner");
    steps.push_back("outer-end");
  }
  Routine Frames() {
    steps.push_back("f0");
    co_await NextFrame();
    steps.push_back("f1");
    co_await EndOfFrame();
    steps.push_back("eof");
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    steps.push_back("until");
  }
  // A predicate owning heap state, named before the co_await (see WaitUntil).
  Routine UntilShared(std::shared_ptr<bool> ready) {
    const auto isReady = [ready] { return *ready; };
    co_await WaitUntil(isReady);
    steps.push_back("shared");
  }
  Routine Frames(int n) {
    co_await WaitForFrames(n);
    steps.push_back("frames");
  }
  Routine SetFlagAfter(double seconds) {
    co_await WaitForSeconds(seconds);
    flag = true;
    steps.push_back("flag");
  }
  Routine DeactivateSelf() {
    co_await NextFrame();
    gameObject().SetActive(false);  // stops this very routine once it suspends
    steps.push_back("after-deactivate");
    co_await NextFrame();
    steps.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { r = GameObject::Create("R")->AddComponent<Runner>(); }
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) e.Step(1.0 / 60);
  }
  Engine e;
  Runner* r = nullptr;
};

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
  struct Case {
    double scale;
    bool done;
  };
  for (Case c : {Case{1.0, true}, Case{0.0, false}, Case{0.0001, false}}) {
    r->steps.clear();
    Time::SetTimeScale(static_cast<float>(c.scale));
    r->StartRoutine(r->Timed(1.0, "t"));
    Run(1.1);
    EXPECT_EQ(!r->steps.empty(), c.done) << "time scale " << c.scale;
    r->StopAllRoutines();
  }
  Time::SetTimeScale(1);
}

// A freeze holds game time at 0 whatever scale is set meanwhile; the last
// scale set applies when the last of two holds is released.
TEST_F(RoutineTest, AHeldFreezeOutlastsEveryScaleSetMeanwhile) {
  r->StartRoutine(r->Timed(1.0, "t"));
  Time::HoldFreeze();
  Time::HoldFreeze();
  Time::SetTimeScale(1);
  Run(2.0);
  EXPECT_TRUE(r->steps.empty());
  EXPECT_EQ(Time::timeScale(), 0.f);
  Time::ReleaseFreeze();
  Time::SetTimeScale(0.5f);
  Run(2.0);
  EXPECT_TRUE(r->steps.empty()) << "one hold is still held";
  Time::ReleaseFreeze();
  EXPECT_FALSE(Time::frozen());
  EXPECT_EQ(Time::timeScale(), 0.5f);
  Time::ReleaseFreeze();  // one release too many changes nothing
  EXPECT_EQ(Time::timeScale(), 0.5f);
  Run(2.1);
  EXPECT_EQ(r->steps, std::vector<std::string>{"t"});
  Time::SetTimeScale(1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
  Time::SetTimeScale(0);
  r->StartRoutine(r->Realtime(0.5));
  Run(0.4);
  EXPECT_TRUE(r->steps.empty());
  Run(0.2);
  EXPECT_EQ(r->steps, std::vector<std::string>{"real"});
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  r->StartRoutine(r->Nested());
  EXPECT_EQ(r->steps, std::vector<std::string>{"outer-begin"});
  Run(0.6);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
  EXPECT_EQ(e.routines.Count(), 0u);
}

TEST_F(RoutineTest, FrameAndEndOfFrameWaits) {
  r->StartRoutine(r->Frames());
  EXPECT_EQ(r->steps.size(), 1u);
  e.Step(1.0 / 60);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"f0", "f1", "eof"})) << "end of frame is the same frame";
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  r->StartRoutine(r->Until());
  Run(0.5);
  EXPECT_TRUE(r->steps.empty());
  r->flag = true;
  e.Step(1.0 / 60);
  EXPECT_EQ(r->steps, std::vector<std::string>{"until"});
}

TEST_F(RoutineTest, PredicateOwningHeapStateIsReleasedOnce) {
  auto ready = std::make_shared<bool>(false);
  r->StartRoutine(r->UntilShared(ready));
  Run(0.1);
  *ready = true;
  Run(0.1);
  EXPECT_EQ(r->steps, std::vector<std::string>{"shared"});
  EXPECT_EQ(ready.use_count(), 1) << "the routine's copies are gone";
}

TEST_F(RoutineTest, DeactivationStopsForGoodEvenAfterReactivation) {
  r->StartRoutine(r->Timed(1.0, "t"));
  Run(0.5);
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  Run(1.0);
  EXPECT_TRUE(r->steps.empty());
  EXPECT_EQ(e.routines.Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectEndsSafely) {
  r->StartRoutine(r->DeactivateSelf());
  Run(0.2);
  EXPECT_EQ(r->steps, std::vector<std::string>{"after-deactivate"});
  EXPECT_EQ(e.routines.Count(), 0u);
}

TEST_F(RoutineTest, DestroyKillsRoutinesAndStaleHandlesAreIgnored) {
  RoutineHandle h = r->StartRoutine(r->Timed(0.2, "t"));
  EXPECT_TRUE(e.routines.IsRunning(h));
  Destroy(&r->gameObject());
  Run(0.5);
  EXPECT_FALSE(e.routines.IsRunning(h));
  auto* other = GameObject::Create("O")->AddComponent<Runner>();
  RoutineHandle h2 = other->StartRoutine(other->Timed(0.2, "t"));
  e.routines.Stop(h);  // stale: must not stop the routine now in that slot
  EXPECT_TRUE(e.routines.IsRunning(h2));
}

TEST_F(RoutineTest, WaitForFramesCountsFrames) {
  struct Case {
    int frames;
    int resumesAfter;
  };
  for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
    r->steps.clear();
    r->StartRoutine(r->Frames(c.frames));
    for (int i = 1; i < c.resumesAfter; ++i) e.Step(1.0 / 60);
    EXPECT_TRUE(r->steps.empty()) << c.frames << " frames";
    e.Step(1.0 / 60);
    EXPECT_EQ(r->steps, std::vector<std::string>{"frames"}) << c.frames << " frames";
  }
}

// A routine started in Start runs at once; each wait armed there counts from
// the frame Start ran in, as the engine's frame order says.
class StartTimer : public Component {
 public:
  std::vector<std::string> seen;
  void Start() override {
    StartRoutine(Note("first", NextFrame()));
    StartRoutine(Note("frames3", WaitForFrames(3)));
    StartRoutine(Note("seconds0.05", WaitForSeconds(0.05)));
    StartRoutine(Note("seconds0", WaitForSeconds(0)));
    StartRoutine(Note("end", EndOfFrame()));
  }
  Routine Note(std::string tag, WaitAwaiter wait) {
    seen.push_back("ran " + tag + " @" + std::to_string(Time::frameCount()));
    co_await wait;
    seen.push_back(tag + " @" + std::to_string(Time::frameCount()));
  }
};

TEST_F(RoutineTest, WaitsArmedInStartCountFromTheStartFrame) {
  auto* t = GameObject::Create("T")->AddComponent<StartTimer>();
  e.Step(1.0 / 60);  // frame 1: Start
  EXPECT_EQ(t->seen, (std::vector<std::string>{"ran first @1", "ran frames3 @1", "ran seconds0.05 @1",
                                               "ran seconds0 @1", "ran end @1", "end @1"}));
  t->seen.clear();
  for (int i = 0; i < 4; ++i) e.Step(1.0 / 60);
  // 0.05 s after frame 1's time is 3 frames of 1/60 s later.
  EXPECT_EQ(t->seen, (std::vector<std::string>{"first @2", "seconds0 @2", "frames3 @4", "seconds0.05 @4"}));
}

TEST_F(RoutineTest, DueRoutinesResumeInSlotOrderWhateverTheyWaitOn) {
  // Started in this order, so in slots 0..3; all four are due in one frame,
  // and the condition, checked at its turn, sees what the timer before it did.
  r->StartRoutine(r->SetFlagAfter(0.5));
  r->StartRoutine(r->Frames(30));
  r->StartRoutine(r->Until());
  r->StartRoutine(r->Realtime(0.5));
  Run(0.5);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"flag", "frames", "until", "real"}));
}

TEST_F(RoutineTest, ManyStoppedWaitsLeaveTheLiveOnesOnTime) {
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) r->StartRoutine(r->Timed(0.5, "t"));
  for (int i = 0; i < 2000; ++i) {
    RoutineHandle h = r->StartRoutine(r->Timed(0.1 + i % 7, "stopped"));
    r->StopRoutine(h);
  }
  Run(1.0);
  EXPECT_TRUE(r->steps.empty()) << "paused";
  Time::SetTimeScale(1);
  Run(0.45);
  EXPECT_TRUE(r->steps.empty());
  Run(0.1);
  EXPECT_EQ(r->steps, std::vector<std::string>(10, "t"));
  EXPECT_EQ(e.routines.Count(), 0u);
}

TEST_F(RoutineTest, AWaitOfNoNumberNeverEndsAndHoldsNoOneUp) {
  r->StartRoutine(r->Timed(std::numeric_limits<double>::quiet_NaN(), "nan"));
  r->StartRoutine(r->Timed(0.2, "t"));
  Run(1.0);
  EXPECT_EQ(r->steps, std::vector<std::string>{"t"});
  EXPECT_EQ(e.routines.Count(), 1u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  r->gameObject().SetActive(false);
  EXPECT_FALSE(r->StartRoutine(r->Timed(0.1, "t")).Valid());
}

}  // namespace
