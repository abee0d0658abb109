// Every small component the game places sits in the scene that carries it,
// built by the scene's own builder, and acts there: the tester's advert panel
// with the services, the menu pieces in the main menu, the camera and
// advertising helpers and the stop dressing in the level scenes.

#include "../menus/scene_flow_fixture.h"

#include "ads/ad_test_panel_switch.h"
#include "ads/ads_controller.h"
#include "ads/ads_panel.h"
#include "ads/gadsme_init.h"
#include "ads/testingads.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "menus/alert_message.h"
#include "menus/camera_angle.h"
#include "menus/camera_animation.h"
#include "menus/custom_t_raffic.h"
#include "menus/look_at.h"
#include "menus/panel_events.h"
#include "menus/reward_ready_check.h"
#include "menus/rotation.h"
#include "menus/scale_animation.h"
#include "menus/share_button.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/player_prefs.h"
#include "platform/services/linux_device_info.h"
#include "platform/ui/text.h"
#include "render/animated_uvs.h"
#include "render/animationtexture.h"
#include "render/bill_board.h"
#include "render/my_layer_culling.h"
#include "render/quality_profile_query.h"
#include "render/rotate_game_object.h"
#include "scenes/scene_flow_registry.h"
#include "state/control_sound.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class SceneComponentsTest : public menus_test::SceneFlowTest {
 protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    scenes::RegisterSceneFlowScenes(*engine);
    Launch();  // the splash builds the services that survive every scene
    Frames(1);
  }

  void Open(const std::string& name) {
    ASSERT_TRUE(engine->scenes.LoadScene(name));
    engine->scenes.ProcessLoads();
    Frames(2);
    ASSERT_EQ(ActiveScene(), name);
  }


 public:
  // The scenes holding a component of that type, inactive objects included.
  template <class T>
  std::vector<std::string> ScenesWith() const {
    std::vector<std::string> names;
    for (T* component : engine->FindObjectsOfType<T>(true))
      if (const engine::Scene* scene = component->gameObject().scene()) names.push_back(scene->name());
    return names;
  }

  template <class T>
  bool In(const std::string& scene) const {
    for (const std::string& name : ScenesWith<T>())
      if (name == scene) return true;
    return false;
  }
};

struct Placement {
  const char* kind;
  std::function<bool(const SceneComponentsTest&, const std::string&)> in;
};

#define PLACED(T) Placement{#T, [](const SceneComponentsTest& t, const std::string& s) { return t.template In<T>(s); }}

TEST_F(SceneComponentsTest, TheMainMenuCarriesItsMenuPieces) {
  Open("MainMenu");
  for (const Placement& p :
       {PLACED(game::scale_animation), PLACED(game::RewardReadyCheck), PLACED(game::ShareButton),
        PLACED(game::PanelEvents), PLACED(game::Ads_Panel), PLACED(game::AlertMessage), PLACED(game::Custom_tRaffic),
        PLACED(game::Control_Sound), PLACED(game::Rotation), PLACED(game::CameraAnimation),
        PLACED(game::MyLayerCulling), PLACED(game::AdTestPanelSwitch)})
    EXPECT_TRUE(p.in(*this, "MainMenu")) << p.kind << " is not in the main menu";
}

TEST_F(SceneComponentsTest, EveryLevelSceneCarriesItsCameraAndAdvertHelpers) {
  for (const std::string scene : {"CitySunny", "OffRoadSnow"}) {
    Open(scene);
    for (const Placement& p :
         {PLACED(game::GadsmeInit), PLACED(game::camera_angle), PLACED(game::LookAt), PLACED(game::BillBoard),
          PLACED(game::RotateGameObject), PLACED(game::Animationtexture), PLACED(game::AnimatedUVs),
          PLACED(game::QualityProfileQuery)})
      EXPECT_TRUE(p.in(*this, scene)) << p.kind << " is not in " << scene;
    auto* manager = engine->FindObjectOfType<game::TGameManager>();
    ASSERT_NE(manager, nullptr);
    for (const auto& levels : {manager->CityLevels, manager->levels})
      for (const auto& level : levels)
        EXPECT_TRUE(level && level->gadsmeObject) << "every level sets its in-game advert object";
  }
}

// The test panel stays with the facade: built hidden, it opens over any scene
// and closes from its own button.
TEST_F(SceneComponentsTest, TheAdvertTestPanelOpensOverAnyScene) {
  game::Testingads* panel = game::AdTestPanelSwitch::FindTestPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject().scene(), &engine->scenes.PersistentScene());
  EXPECT_FALSE(panel->gameObject().activeSelf());

  Open("LevelSelection");
  game::AdTestPanelSwitch::ToggleTestPanel();
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  Frames(60 * 2 + 5);
  ASSERT_TRUE(panel->adstext);
  EXPECT_EQ(panel->adstext->text, "TestMode is ON");
  ASSERT_TRUE(Click("CloseTestPanel"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(SceneComponentsTest, TheSettingsPanelOpensTheTestPanelInTestMode) {
  engine::PlayerPrefs::SetInt("FromSplash", 0);  // no start cut scene
  Open("MainMenu");
  if (Find("DailyRewardPanel")->activeInHierarchy()) {
    ASSERT_TRUE(Click("CloseDailyReward"));
  }
  ASSERT_TRUE(Click("SettingOpen"));
  engine::GameObject* settings = Find("settingPanel");
  ASSERT_TRUE(settings && settings->activeSelf());
  ASSERT_TRUE(Click("OpenTestPanel"));
  EXPECT_TRUE(game::AdTestPanelSwitch::FindTestPanel()->gameObject().activeSelf());

  // With the real advert units the settings offer no way to the panel.
  game::AdsController::Instance->TestMode = false;
  settings->SetActive(false);
  settings->SetActive(true);
  EXPECT_FALSE(Find("OpenTestPanel")->activeSelf());
}

// A device with more than 6000 MB asks for the "High" profile, which switches
// on the advertising board of the level in play only.
TEST_F(SceneComponentsTest, AStrongDeviceShowsTheAdvertBoardOfTheLevelInPlay) {
  services->device().SetMemoryOverrideMB(8000);
  Open("CitySunny");
  Frames(2);
  auto* manager = engine->FindObjectOfType<game::TGameManager>();
  ASSERT_TRUE(manager && manager->levelManager);
  EXPECT_TRUE(manager->levelManager->gadsmeObject->activeSelf());
  int boardsOn = 0;
  for (const auto& level : manager->CityLevels) boardsOn += level->gadsmeObject->activeSelf() ? 1 : 0;
  EXPECT_EQ(boardsOn, 1);
}

TEST_F(SceneComponentsTest, AWeakDeviceKeepsTheAdvertBoardsOff) {
  services->device().SetMemoryOverrideMB(3000);
  Open("CitySunny");
  Frames(2);
  auto* manager = engine->FindObjectOfType<game::TGameManager>();
  ASSERT_TRUE(manager && manager->levelManager);
  EXPECT_FALSE(manager->levelManager->gadsmeObject->activeSelf());
}

}  // namespace
