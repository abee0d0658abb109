// The fine of a police stop, played through the level HUD: the panel the cut
// scene opens is paid by a rewarded video; without one it stays open, the
// bus stays braked, and the player can try again. No coins are taken.

#include "hud_fixture.h"

#include "level/police_challan_trigger.h"
#include "platform/physics/box_collider.h"
#include "platform/services/player_prefs.h"

#include <string>

namespace {

using hud_test::HudTest;

class PoliceFineTest : public HudTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A police stop around the bus where it stands, and the bus made a "Player" body.
  void StopTheBusForSpeeding() {
    engine::GameObject& bus = *Manager().bus;
    bus.tag = "Player";
    bus.AddComponent<engine::BoxCollider>()->size = {2.5f, 3.f, 10.f};
    auto* zone = engine::GameObject::Create("PoliceChallanTrigger", &Manager().gameObject());
    zone->transform().SetPosition(bus.transform().position());
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {10.f, 10.f, 20.f};
    auto* stop = zone->AddComponent<game::PoliceChallanTrigger>();
    barrier = engine::GameObject::Create("Barrier", &Manager().gameObject());
    engine::Ref<engine::GameObject> cleared = barrier;
    stop->onTriggerEnter.AddBound(stop, [stop, cleared] { stop->AddObjectToDemolish(cleared.get()); });
  }

  engine::GameObject* barrier = nullptr;
};

TEST_P(PoliceFineTest, TheFineIsPaidByTheVideoOnly) {
  const bool fill = GetParam();
  Net().SetFill(fill);
  Launch({0, 0, {{"Cash", 300}}});
  StopTheBusForSpeeding();
  ASSERT_TRUE(RunUntil([this] { return Active("ChallanPanel"); }, 15.0));
  EXPECT_FALSE(Active("rccCanvas"));
  EXPECT_TRUE(Active("challanMessage"));

  ASSERT_TRUE(Click("PlayChalanWithReward"));
  if (!fill) {
    Seconds(5.0);
    EXPECT_TRUE(Active("ChallanPanel"));
    EXPECT_FALSE(Active("rccCanvas"));
    EXPECT_FLOAT_EQ(Body().drag, 5.f) << "the bus stays stopped";
    EXPECT_TRUE(barrier->activeSelf());
    // The player tries again until a video comes (a tap on a covered button does nothing).
    Net().SetFill(true);
    for (int tries = 0; tries < 12 && Active("ChallanPanel"); ++tries) {
      Seconds(5.0);
      if (Active("ChallanPanel")) static_cast<void>(Click("PlayChalanWithReward"));
    }
  }
  ASSERT_TRUE(RunUntil([this] { return !Active("ChallanPanel"); }, 30.0));
  ASSERT_TRUE(RunUntil([&] { return !barrier->activeSelf(); }, 5.0));
  EXPECT_FALSE(Active("subtitle"));
  EXPECT_TRUE(Active("rccCanvas"));
  EXPECT_TRUE(Vehicle().canControl);
  EXPECT_FLOAT_EQ(Body().drag, 0.01f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Cash"), 300);
}

INSTANTIATE_TEST_SUITE_P(RoadRules, PoliceFineTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "AdvertLoaded" : "NoAdvertFirst");
});

}  // namespace
