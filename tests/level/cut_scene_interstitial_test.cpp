// A cut scene hands the bus back and then asks for the in-game interstitial,
// which its remote switch decides.

#include "level/cinematic_blend_trigger.h"
#include "hud_fixture.h"

#include "platform/physics/box_collider.h"

namespace {

using namespace hud_test;

class CutSceneInterstitialTest : public HudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CutSceneInterstitialTest, TheReturnIsFollowedByTheInterstitialWhenItsSwitchIsOn) {
  const bool on = GetParam();
  // Adverts are available in both cases, so a missing one can only be the switch's doing.
  Net().SetFill(true);
  Launch({0, 0, {}, {{"InterInGameCutScene", on ? "True" : "False"}}});
  auto* holder = engine::GameObject::Create("CutScene");
  auto* trigger = engine::GameObject::Create("Zone", holder)->AddComponent<game::CinematicBlendTrigger>();
  auto* player = engine::GameObject::Create("PlayerBody");
  player->tag = "Player";
  // The handler is called directly with a collider tagged as the player, so the test needs neither
  // driving nor physics to start the scene.
  trigger->OnTriggerEnter(*player->AddComponent<engine::BoxCollider>());

  ASSERT_TRUE(RunUntil([&] { return !holder->activeSelf(); }, 5.0));
  EXPECT_TRUE(Vehicle().canControl);
  EXPECT_EQ(interstitialsShown, 0) << "the advert comes after the bus is handed back";
  // With the switch on, the game is already paused when the bus comes back, though no advert has
  // been shown yet.
  EXPECT_EQ(TimeScale(), on ? 0.f : 1.f) << "only the interstitial's countdown holds the game";
  // Long enough for the countdown to finish, which it must do even though game time stands still.
  Seconds(6.0);
  EXPECT_EQ(interstitialsShown, on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switch, CutSceneInterstitialTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("On") : std::string("Off"); });

}  // namespace
