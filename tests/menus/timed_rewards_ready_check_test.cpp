/*
 * Opens a small screen whose rewarded-video button is guarded by a readiness check, first while
 * the ad network has nothing to offer and then after a video has loaded. The guard switches the
 * button's interactable flag and the visibility of its children, while the button object itself
 * stays active.
 */
#include "menu_screen_fixture.h"

#include "ads/admob_manager.h"
#include "ads/ads_controller.h"
#include "menus/reward_ready_check.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scenes/loading_screen_builder.h"

namespace {

class TimedRewardsReadyCheckTest : public menus_test::MenuScreenTest {
 protected:
  // A rewarded-video button with an icon and a label, under the guard.
  static void BuildScreen(engine::Scene&) {
    engine::GameObject* canvas = scenes::BuildSceneCanvas();
    auto* o = engine::GameObject::Create("ClickFreeCoins", canvas);
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Button>();
    engine::GameObject::Create("Icon", o);
    // Hidden before the guard is added, so the guard meets a child that the scene itself switched
    // off.
    engine::GameObject::Create("Hidden", o)->SetActive(false);
    o->AddComponent<game::RewardReadyCheck>();
  }

  bool Interactable() const { return Find("ClickFreeCoins")->GetComponent<engine::Button>()->interactable; }
};

TEST_F(TimedRewardsReadyCheckTest, ButtonWaitsForALoadedVideoWithItsChildrenHidden) {
  // Set before the screen opens, so that no video can be ready when the guard first looks.
  Net().SetFill(false);
  Open("FreeCoins", BuildScreen);
  Seconds(5.0);
  EXPECT_FALSE(Interactable());
  EXPECT_TRUE(Active("ClickFreeCoins"));
  EXPECT_FALSE(Active("ClickFreeCoins/Icon"));

  Net().SetFill(true);
  // Requests a video explicitly now that the network can deliver one, then leaves time for it to
  // load and for the guard to notice.
  game::AdsController::Instance->_admobManager->RequestAndLoadRewardedAd(0);
  Seconds(3.0);
  EXPECT_TRUE(Interactable());
  EXPECT_TRUE(Active("ClickFreeCoins/Icon"));
  EXPECT_FALSE(Active("ClickFreeCoins/Hidden")) << "a child the scene hid stays hidden";
}

}  // namespace
