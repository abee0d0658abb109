/*
 * Checks which per-frame calls the engine makes, in what order, and how many fixed steps fit in a
 * frame. Probe components write each call into a shared list, and the tests step the engine and
 * compare that list with the expected sequence. Changes made between frames and in the middle of a
 * pass are both covered. The settings tests count steps or read the engine's values instead.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the running fixture's list, since components have no link to the fixture. It is null
// outside those tests, and Rec then drops the call.
std::vector<std::string>* g_calls = nullptr;
void Rec(const std::string& what) {
  if (g_calls) g_calls->push_back(what);
}

// Each probe records the per-frame calls it overrides as "call:id".
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::string id) : id(std::move(id)) {}
  void Update() override { Rec("update:" + id); }
  std::string id;
};

class EveryLoop : public Component {
 public:
  explicit EveryLoop(std::string id) : id(std::move(id)) {}
  void FixedUpdate() override { Rec("fixed:" + id); }
  void Update() override { Rec("update:" + id); }
  void LateUpdate() override { Rec("late:" + id); }
  std::string id;
};

// Overrides through a base it inherits from, and privately.
class LateBase : public Component {
 public:
  void LateUpdate() override { Rec("late:base"); }
};
// Overrides nothing itself, so it gets into the late loop only through its base.
class LateDerived : public LateBase {};
// Access does not matter to a virtual call, so the engine must find this override although it
// can't be named from outside.
class HiddenUpdate : public Component {
 private:
  void Update() override { Rec("update:hidden"); }
};

// Has a Start but no per-frame call, so it belongs to no loop and still counts as live.
class Idle : public Component {
 public:
  void Start() override { Rec("start:idle"); }
};

// Disables, destroys or enables its targets from its own Update.
class Meddler : public Component {
 public:
  // Borrowed pointers, acted on in the next Update.
  Component* disable = nullptr;
  GameObject* destroyNow = nullptr;
  Component* enable = nullptr;
  void Update() override {
    Rec("update:meddler");
    if (disable) disable->SetEnabled(false);
    if (destroyNow) Engine::Current()->DestroyImmediate(destroyNow);
    if (enable) enable->SetEnabled(true);
    // Cleared so that each order is carried out once; destroyNow would otherwise point at a
    // destroyed object in the next frame.
    disable = nullptr;
    destroyNow = nullptr;
    enable = nullptr;
  }
};

// TearDown unhooks the list before the members are destroyed, so nothing is recorded while the
// engine shuts down.
class FrameLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  void Frame() { e.Step(1.0 / 50); }  // one fixed step per frame
  std::vector<std::string> calls;
  Engine e;
};

using Calls = std::vector<std::string>;

TEST(FrameLoopsOfTest, ATypeIsInTheLoopsItOverrides) {
  EXPECT_EQ(FrameLoopsOf<Idle>(), 0);
  EXPECT_EQ(FrameLoopsOf<UpdateOnly>(), kUpdateLoop);
  EXPECT_EQ(FrameLoopsOf<EveryLoop>(), kEveryFrameLoop);
  EXPECT_EQ(FrameLoopsOf<LateDerived>(), kLateUpdateLoop) << "an override in a base counts";
  EXPECT_EQ(FrameLoopsOf<HiddenUpdate>(), kUpdateLoop) << "a private override counts";
}

TEST_F(FrameLoopsTest, EachLoopRunsInTheOrderComponentsWentLive) {
  GameObject::Create("A")->AddComponent<EveryLoop>("A");
  GameObject::Create("I")->AddComponent<Idle>();
  GameObject::Create("B")->AddComponent<UpdateOnly>("B");
  GameObject::Create("L")->AddComponent<LateDerived>();
  GameObject::Create("H")->AddComponent<HiddenUpdate>();
  GameObject::Create("C")->AddComponent<EveryLoop>("C");
  Frame();
  // Each pass finishes for all components before the next begins: starts, fixed, update, late.
  // Within a pass the order is that of creation, and a component appears only in the loops it
  // overrides, so B has a single entry.
  EXPECT_EQ(calls, (Calls{"start:idle", "fixed:A", "fixed:C", "update:A", "update:B", "update:hidden", "update:C",
                          "late:A", "late:base", "late:C"}));
  EXPECT_EQ(e.LiveComponentCount(), 6u) << "idle components are live all the same";
}

TEST_F(FrameLoopsTest, ReEnabledComponentMovesToTheEndOfItsLoops) {
  auto* a = GameObject::Create("A")->AddComponent<UpdateOnly>("A");
  GameObject::Create("B")->AddComponent<UpdateOnly>("B");
  Frame();
  // Switching off and on between two frames is enough to lose the place: A, first until now, runs
  // after B.
  a->SetEnabled(false);
  a->SetEnabled(true);
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (Calls{"update:B", "update:A"}));
}

TEST_F(FrameLoopsTest, ChangesDuringAPassTakeEffectAsWrittenDown) {
  // Created first, so its Update comes before those of D and X and can still stop them in the same
  // pass.
  auto* meddler = GameObject::Create("M")->AddComponent<Meddler>();
  auto* disabled = GameObject::Create("D")->AddComponent<EveryLoop>("D");
  auto* destroyed = GameObject::Create("X")->AddComponent<EveryLoop>("X");
  auto* late = GameObject::Create("E")->AddComponent<EveryLoop>("E");
  // Disabled before the first frame, so E has not had its Start when the meddler enables it.
  late->SetEnabled(false);
  Frame();
  calls.clear();
  meddler->disable = disabled;
  meddler->destroyNow = &destroyed->gameObject();
  meddler->enable = late;
  Frame();
  // D and X leave mid-pass and are skipped at once; E goes live mid-pass, so
  // it waits for its Start, which comes at the next frame.
  EXPECT_EQ(calls, (Calls{"fixed:D", "fixed:X", "update:meddler"}));
  calls.clear();
  Frame();
  // From its first full frame E takes part in all three loops, behind the meddler in the update
  // pass because it went live later.
  EXPECT_EQ(calls, (Calls{"fixed:E", "update:meddler", "update:E", "late:E"}));
}

TEST(EngineSettingsTest, FixedStepIsASetting) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  struct Case {
    double fixedDeltaTime;
    int maximumSteps;
    double frame;
    int stepsInOneFrame;
  };
  // Whole steps that fit in the frame, up to the limit: 0.1 s holds ten steps of 0.01 s, a limit
  // of 4 cuts that to four, and 0.04 s is too short for one step of 0.05 s.
  for (const Case c : {Case{kDefaultFixedDeltaTime, kDefaultMaximumFixedStepsPerFrame, 0.1, 5},
                       Case{0.01, kDefaultMaximumFixedStepsPerFrame, 0.1, 10}, Case{0.01, 4, 0.1, 4},
                       Case{0.05, kDefaultMaximumFixedStepsPerFrame, 0.04, 0}}) {
    Engine e(1, EngineSettings{c.fixedDeltaTime, c.maximumSteps, kDefaultMaximumDeltaTime});
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    e.Step(c.frame);
    EXPECT_EQ(counter->fixed, c.stepsInOneFrame) << c.fixedDeltaTime << " s steps, at most " << c.maximumSteps;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), static_cast<float>(c.fixedDeltaTime));
  }
}

TEST(EngineSettingsTest, NonsenseIsRefusedAndTheDefaultsKept) {
  // All three values are out of range, and each is replaced by its own default with one log line,
  // hence three lines.
  Engine e(1, EngineSettings{0.0, 0, -1.0});
  EXPECT_DOUBLE_EQ(e.time.fixedDeltaTime, kDefaultFixedDeltaTime);
  EXPECT_EQ(e.time.maximumFixedStepsPerFrame, kDefaultMaximumFixedStepsPerFrame);
  EXPECT_DOUBLE_EQ(e.time.maximumDeltaTime, kDefaultMaximumDeltaTime);
  EXPECT_EQ(e.log.TakeLines().size(), 3u);
}

}  // namespace
