/*
 * Checks how routines, the coroutines a component starts, wait, nest and end. Runner's routines
 * append to steps around their co_awaits, so the strings present and their order show how far a
 * routine got. The fixture owns an Engine and one Runner, and Run feeds the engine frames of 1/60
 * s; StartRoutine itself already runs a routine up to its first wait. The tests then look at
 * steps, handles and e.routines.Count() after waits end, the time scale changes, or the object is
 * deactivated or destroyed.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  // The tag is taken by value so that it lives in the coroutine frame; a reference could dangle,
  // because the body goes on long after the call that created it has ended.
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
  Routine DeactivateSelf() {
    // This wait moves the deactivation out of StartRoutine and into a frame step, so the object
    // goes inactive while the engine is resuming this routine.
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
    // Adding 0.5 rounds to the nearest whole frame, so a product just under an integer loses none:
    // 1.1 s gives 66.5, cut to 66 frames.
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
    // At scale 1 the 66 frames pass the 1 s wait; at 0.0001 they add only about 0.00011 s of game
    // time.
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
  // Nothing counted while a hold stood, so the whole 1 s wait is still left: 2.1 s at scale 0.5
  // gives 1.05 s of game time.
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
  // The parameter and the lambda each held a reference, so a count of 1 leaves just the test's own
  // pointer; a missed or doubled release would show here.
  EXPECT_EQ(ready.use_count(), 1) << "the routine's copies are gone";
}

TEST_F(RoutineTest, DeactivationStopsForGoodEvenAfterReactivation) {
  r->StartRoutine(r->Timed(1.0, "t"));
  Run(0.5);
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  // Half of the wait was left at deactivation, so 1 s more would finish a routine that had merely
  // been paused.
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

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  r->gameObject().SetActive(false);
  EXPECT_FALSE(r->StartRoutine(r->Timed(0.1, "t")).Valid());
}

}  // namespace
