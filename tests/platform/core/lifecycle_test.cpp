/*
 * Pins down the order in which the engine wakes, starts, updates and destroys components, and how
 * scene loads fit into its frames. Probe components append each call they receive to a log shared
 * through a global pointer, and the tests compare that log with the exact expected sequence.
 * Frames are stepped by hand, so each test shows what happens at once and what waits for the next
 * frame. Later tests cover hierarchy flags, object lookup and synchronous, additive and held
 * loads.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Null outside a running test. Probes still alive when the fixture's engine is destroyed get their
// last calls after TearDown, and those are then ignored.
std::vector<std::string>* g_log = nullptr;

// Appends "event:name" for every lifecycle call it receives.
class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { Rec("awake"); }
  void OnEnable() override { Rec("enable"); }
  void Start() override { Rec("start"); }
  void Update() override {
    if (recordUpdates) Rec("update");
  }
  void OnDisable() override { Rec("disable"); }
  void OnDestroy() override { Rec("destroy"); }
  // Off by default, so that frames do not fill the log with updates in tests that care only about
  // other calls.
  bool recordUpdates = false;

 private:
  void Rec(const char* what) {
    if (g_log) g_log->push_back(std::string(what) + ":" + id_);
  }
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  void Frame() { e.Step(1.0 / 60); }
  std::vector<std::string> log;
  Engine e;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, SceneBuildWakesEverythingBeforeAnyStart) {
  e.scenes.RegisterScene("S", [](Scene&) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Probe>("A");
    auto* b = GameObject::Create("B", a);
    b->AddComponent<Probe>("B");
    auto* hidden = GameObject::Create("H");
    // Switched off before the probe is added, so H appears nowhere in the log.
    hidden->SetActive(false);
    hidden->AddComponent<Probe>("H");
  });
  e.scenes.LoadScene("S");
  Frame();  // the load runs in this frame's scene phase
  // Parent before child, and each object is enabled right after it wakes. Start does not run in
  // the load frame; it follows in the next one.
  EXPECT_EQ(log, (Calls{"awake:A", "enable:A", "awake:B", "enable:B"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (Calls{"start:A", "start:B"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* child = GameObject::Create("C", parent);
  child->AddComponent<Probe>("C");
  Frame();
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // No frame has run since the activation, so waking and enabling happen inside SetActive itself.
  EXPECT_EQ(log, (Calls{"awake:C", "enable:C"}));
  parent->SetActive(false);
  parent->SetActive(true);
  Frame();
  // The second activation enables C again but does not wake it again. Start was still pending and
  // runs once, in the following frame.
  EXPECT_EQ(log, (Calls{"awake:C", "enable:C", "disable:C", "enable:C", "start:C"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
  auto* go = GameObject::Create("G");
  auto* p = go->AddComponent<Probe>("G");
  p->recordUpdates = true;
  p->SetEnabled(false);
  // Drops the calls made while adding and disabling the component; only what follows counts.
  log.clear();
  // Toggling the object sends nothing to a component that is itself disabled.
  go->SetActive(false);
  go->SetActive(true);
  Frame();
  EXPECT_TRUE(log.empty());
  p->SetEnabled(true);
  Frame();
  // Enabling takes effect at once, and the first update comes in the same frame as Start.
  EXPECT_EQ(log, (Calls{"enable:G", "start:G", "update:G"}));
}

TEST_F(LifecycleTest, DestroyDuringFrameIsDeferredToItsEnd) {
  auto* go = GameObject::Create("G");
  auto* child = GameObject::Create("K", go);
  auto* p = go->AddComponent<Probe>("G");
  child->AddComponent<Probe>("K");
  // This reference turns empty when the object is really gone, whereas the raw pointer would
  // dangle.
  Ref<GameObject> ref(go);
  Frame();
  log.clear();
  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(go->IsPendingDestroy());
  Frame();
  EXPECT_FALSE(ref);
  // Disabling goes from the parent down and destroying from the child up, so a child is destroyed
  // while its parent still exists.
  EXPECT_EQ(log, (Calls{"disable:G", "disable:K", "destroy:K", "destroy:G"}));
  (void)p;
}

TEST_F(LifecycleTest, ObjectDestroyedByAnotherUpdateIsNotUpdated) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) Engine::Current()->DestroyImmediate(victim);
      // Cleared because the object no longer exists, so the next update must not destroy it a
      // second time.
      victim = nullptr;
    }
  };
  auto* a = GameObject::Create("A");
  auto* killer = a->AddComponent<Killer>();
  auto* b = GameObject::Create("B");
  b->AddComponent<Probe>("B")->recordUpdates = true;
  Frame();
  log.clear();
  killer->victim = b;
  Frame();
  // A updates before B within the frame, so B is already gone when its turn comes and no update
  // appears in the log.
  EXPECT_EQ(log, (Calls{"disable:B", "destroy:B"}));
}

TEST_F(LifecycleTest, HierarchyFlagsAndReparenting) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  b->transform().localPosition = {1, 0, 0};
  a->transform().localPosition = {10, 0, 0};
  // The parent's 10 plus the child's local 1.
  EXPECT_FLOAT_EQ(b->transform().position().x, 11.f);
  a->SetActive(false);
  EXPECT_TRUE(b->activeSelf());
  // The child keeps its own flag; it is inactive only through its parent, so detaching it below
  // makes it active again.
  EXPECT_FALSE(b->activeInHierarchy());
  b->SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  // With no parent left to add 10, keeping the world position means that the local x has become
  // 11.
  EXPECT_FLOAT_EQ(b->transform().position().x, 11.f) << "world position kept";
  b->SetParent(b);  // refused, logged
  EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSingleLoads) {
  e.scenes.RegisterScene("First", [](Scene&) {
    auto* keep = GameObject::Create("Services");
    keep->AddComponent<Probe>("keep");
    DontDestroyOnLoad(keep);
    GameObject::Create("Local")->AddComponent<Probe>("local");
  });
  e.scenes.RegisterScene("Second", [](Scene&) { GameObject::Create("Other"); });
  // Scenes can also be loaded by index in order of registration, so 0 is "First".
  e.scenes.LoadScene(0);
  Frame();
  e.scenes.LoadScene("Second");
  Frame();
  EXPECT_NE(e.FindGameObject("Services"), nullptr);
  EXPECT_EQ(e.FindGameObject("Local"), nullptr);
  EXPECT_NE(e.FindGameObject("Other"), nullptr);
  EXPECT_EQ(e.scenes.GetActiveScene()->name(), "Second");
  // The local probe went with its scene, so the one found here is the persistent one.
  EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheActiveScene) {
  e.scenes.RegisterScene("Level", [](Scene&) { GameObject::Create("Road"); });
  e.scenes.RegisterScene("Overlay", [](Scene&) { GameObject::Create("Hud")->SetActive(false); });
  e.scenes.LoadScene("Level");
  // Both loads are requested before any frame and are complete after a single one.
  e.scenes.LoadScene("Overlay", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(e.scenes.GetActiveScene()->name(), "Level");
  EXPECT_EQ(e.scenes.LoadedScenes().size(), 2u);
  // The second argument decides whether inactive objects are found, and Hud was switched off by
  // its builder.
  EXPECT_EQ(e.FindGameObject("Hud", false), nullptr);
  EXPECT_NE(e.FindGameObject("Hud", true), nullptr);
  // An unknown name is refused at the call itself, without waiting for a frame.
  EXPECT_FALSE(e.scenes.LoadScene("Missing"));
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  bool built = false;
  e.scenes.RegisterScene("Big", [&](Scene&) { built = true; });
  auto op = e.scenes.LoadSceneAsync("Big");
  ASSERT_TRUE(op);
  // Set before the first frame, so the load cannot finish early.
  op->allowSceneActivation = false;
  float last = 0.f;
  for (int i = 0; i < 30; ++i) {
    Frame();
    // Progress may stand still while the load is held but must not fall back.
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  // At 0.9 the scene's builder has not run yet; it runs in the first frame after permission is
  // given.
  EXPECT_FALSE(built);
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(built);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
}

// A held load whose owner is gone (its scene was replaced) would hold back
// every later load for ever; it is dropped, and a held load still owned stays.
TEST_F(LifecycleTest, AHeldLoadNobodyOwnsNoLongerBlocksLaterLoads) {
  bool held = false, next = false;
  e.scenes.RegisterScene("Held", [&](Scene&) { held = true; });
  e.scenes.RegisterScene("Next", [&](Scene&) { next = true; });
  auto kept = e.scenes.LoadSceneAsync("Held");
  kept->allowSceneActivation = false;
  // The returned handle is a temporary that dies at the end of this statement, leaving a held load
  // that no one could ever release.
  e.scenes.LoadSceneAsync("Held")->allowSceneActivation = false;  // its owner is gone at once
  auto later = e.scenes.LoadSceneAsync("Next");
  for (int i = 0; i < 30; ++i) Frame();
  // Loads finish in the order they were requested, so "Next" waits behind the first held load
  // although its own activation is allowed.
  EXPECT_FALSE(later->isDone) << "still behind the load that is owned";
  kept.reset();
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_TRUE(later->isDone);
  EXPECT_TRUE(next);
  // Giving up the handle drops the held load instead of letting it through, so its builder does
  // not run.
  EXPECT_FALSE(held);
}

TEST_F(LifecycleTest, FindByPathAndBreadthFirstName) {
  auto* canvas = GameObject::Create("Canvas");
  auto* panel = GameObject::Create("Panel", canvas);
  auto* deep = GameObject::Create("Button", panel);
  auto* shallow = GameObject::Create("Button");
  EXPECT_EQ(e.FindGameObject("Canvas/Panel/Button"), deep);
  // The root object wins although it was created last, because the search goes level by level and
  // not by age.
  EXPECT_EQ(e.FindGameObject("Button"), shallow);
  shallow->SetActive(false);
  // The inactive root object is passed over in favour of an active one deeper down.
  EXPECT_EQ(e.FindGameObject("Button"), deep) << "active matches first";
  EXPECT_EQ(e.FindGameObject("Canvas/Nope"), nullptr);
}

}  // namespace
