#include "menus/load_scene_manager.h"
#include "menus/splash_handler.h"
#include "platform/core/async_operation.h"
#include "platform/media/audio_mixer.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "scenes/persistent_services.h"
#include "scenes/scene_flow_registry.h"
#include "state/sound_manager.h"
#include "scene_flow_fixture.h"

#include <string>
#include <vector>

namespace {

using menus_test::SceneFlowTest;

class GameSceneFlowTest : public SceneFlowTest {
 protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    scenes::RegisterSceneFlowScenes(*engine);
  }

  void LaunchToProfile() {
    Launch();
    ASSERT_GT(FramesUntilScene("Profile"), 0);
  }

  game::LoadSceneManager* Loading() const {
    engine::GameObject* o = Find("Canvas/loading");
    return o ? o->GetComponent<game::LoadSceneManager>() : nullptr;
  }

  bool Active(std::string_view path) const {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

  // Leaves the current scene by the button that activates its loading screen and waits for the next one.
  void Move(const std::string& button, const std::string& to) {
    SCOPED_TRACE(button + " to " + to);
    const std::string from = ActiveScene();
    ASSERT_FALSE(Active("Canvas/loading")) << "the loading screen waits in its scene until a screen activates it";
    ASSERT_TRUE(Click(button));
    for (int i = 0; i < 60 && !Active("Canvas/loading"); ++i) Frames(1);
    EXPECT_TRUE(Active("Canvas/loading"));
    EXPECT_FALSE(Click(button)) << "the loading screen takes the taps";
    Frames(1);
    EXPECT_EQ(ActiveScene(), from) << "the old scene stays until the bar is full";
    ASSERT_GT(FramesUntilScene(to), 0);
  }

  // The profile screens up to Play, which leaves for the main menu.
  void ConfirmProfile() {
    ASSERT_TRUE(Click("SelectAvatarButton"));
    ASSERT_TRUE(Click("SelectCountryButton"));
    ASSERT_TRUE(Click("SaveProfile"));
  }

  // Waits until the named button is up.
  void WaitFor(const std::string& name, int frames = 600) {
    for (int i = 0; i < frames && !Active(name); ++i) Frames(1);
    ASSERT_TRUE(Active(name)) << name;
  }

  // Waits for the level's overlay to add the gameplay scene.
  void WaitForGameplay() {
    for (int i = 0; i < 600 && Active("ControllerActivator/loading"); ++i) Frames(1);
    ASSERT_FALSE(Active("ControllerActivator/loading"));
  }
};

TEST_F(GameSceneFlowTest, SplashShowsItsPictureThenItsBarThenHandsOverToProfile) {
  engine::PlayerPrefs::SetInt("FromSplash", 0);
  Launch();
  auto* handler = engine->FindObjectOfType<game::Splash_handler>();
  ASSERT_NE(handler, nullptr);
  engine::Image* bar = handler->filler_image.get();
  ASSERT_NE(bar, nullptr);

  EXPECT_EQ(services->os().SleepTimeout(), engine::OsServices::kSystemSleepSetting);
  Frames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FromSplash"), 1) << "every splash start marks the run";
  EXPECT_EQ(services->os().SleepTimeout(), engine::OsServices::kNeverSleep) << "the screen is kept awake";
  EXPECT_TRUE(handler->splash->activeSelf());
  EXPECT_FALSE(handler->loadingPanel->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 0.f);

  Frames(177);  // 2.97 s
  EXPECT_TRUE(handler->splash->activeSelf());
  Frames(4);  // 3.03 s
  EXPECT_FALSE(handler->splash->activeSelf());
  EXPECT_TRUE(handler->loadingPanel->activeSelf());
  EXPECT_FALSE(handler->Is_filling) << "the load waits one more second";
  Frames(56);  // 3.97 s
  EXPECT_FALSE(handler->Is_filling);
  Frames(4);  // 4.03 s
  ASSERT_TRUE(handler->Is_filling);
  EXPECT_FALSE(handler->asyncLoad->allowSceneActivation);

  // The bar approaches the progress at 0.6 per second: about 449 frames to
  // full, plus the frames the load takes to reach 0.9; then 0.15 s of real time.
  int toFull = 0;
  while (bar->fillAmount() < 1.f && toFull < 1000) {
    Frames(1);
    ++toFull;
    if (toFull < 449) {
      ASSERT_EQ(ActiveScene(), scenes::kSplashSceneName);
    }
  }
  EXPECT_GE(toFull, 449);
  EXPECT_LE(toFull, 449 + engine->scenes.loadFrames);
  Frames(8);
  EXPECT_EQ(ActiveScene(), scenes::kSplashSceneName);
  EXPECT_GT(FramesUntilScene("Profile", 3), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FromSplash"), 1);
}

TEST_F(GameSceneFlowTest, WalkFromSplashToALevelAndBackThroughTheLoadingScreens) {
  LaunchToProfile();
  ASSERT_TRUE(Click("SelectAvatarButton"));
  ASSERT_TRUE(Click("SelectCountryButton"));
  Move("SaveProfile", "MainMenu");
  // From the splash the start cut scene plays first; Skip reveals the menu.
  WaitFor("skippBtn");
  ASSERT_TRUE(Click("skippBtn"));
  Frames(1);
  // The daily reward comes first when one can be claimed.
  // The cut scene's end asks for an interstitial, whose countdown covers the screen a moment.
  if (Active("DailyRewardPanel")) {
    bool closed = false;
    for (int i = 0; i < 900 && !closed; ++i) {
      closed = Click("CloseDailyReward");
      if (!closed) Frames(1);
    }
    ASSERT_TRUE(closed);
  }
  WaitFor("mainMenuPanel");
  ASSERT_TRUE(Click("StartButtonClick"));
  WaitFor("selectButton");
  Move("selectButton", "LevelSelection");
  ASSERT_TRUE(Click("ModeClick 1"));
  WaitFor("LevelBtnClick 0");
  ASSERT_TRUE(Click("LevelBtnClick 0"));
  ASSERT_GT(FramesUntilScene("Off Road Intro Cut Scene"), 0);
  engine::PlayerPrefs::SetInt("W_Snow", 1);  // owned, as if bought earlier
  // Skipped, through the rewarded video when the remote setting offers it.
  WaitFor("ClickSkippBtn");
  ASSERT_TRUE(Click("ClickSkippBtn"));
  if (Active("ShowREwardedVideo")) {
    ASSERT_TRUE(Click("ShowREwardedVideo"));
  }
  ASSERT_GT(FramesUntilScene("WeatherSelection", 60 * 120), 0);
  Move("Weather Snow", "OffRoadSnow");

  // The level adds the gameplay scene on top of itself, behind its overlay.
  EXPECT_TRUE(Active("ControllerActivator/loading"));
  WaitForGameplay();
  ASSERT_NE(engine->scenes.GetSceneByName("OffroadController"), nullptr);
  EXPECT_EQ(ActiveScene(), "OffRoadSnow") << "the gameplay scene is added, not made active";
  // Restart, Next and Home from the level go through the HUD (see the HUD tests).
}

TEST_F(GameSceneFlowTest, BannersDuringALoadFollowTheInterstitialFlag) {
  struct Case {
    bool showInter;
    bool bottomLeftShown;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.showInter ? "interstitial requested" : "no interstitial");
    LaunchToProfile();
    Loading()->ShowInter = c.showInter;
    ConfirmProfile();
    // Layout B with the default switches: the top pair, not the adaptive banner.
    EXPECT_TRUE(Active("BannersArea 0"));
    EXPECT_TRUE(Active("BannersArea 1"));
    EXPECT_FALSE(Active("BannersArea 3"));
    EXPECT_EQ(Active("BannersArea 2"), c.bottomLeftShown);
    ASSERT_GT(FramesUntilScene("MainMenu"), 0);
  }
}

TEST_F(GameSceneFlowTest, TheBarStandsStillWhileTheGameIsFrozen) {
  LaunchToProfile();
  ConfirmProfile();
  Frames(30);
  game::LoadSceneManager* loading = Loading();
  const float fill = loading->filler_image->fillAmount();
  EXPECT_GT(fill, 0.f);

  engine->time.timeScale = 0.0;  // as during an interstitial's countdown
  Frames(600);
  EXPECT_EQ(loading->filler_image->fillAmount(), fill);
  EXPECT_EQ(ActiveScene(), "Profile");

  engine->time.timeScale = 1.0;
  EXPECT_GT(FramesUntilScene("MainMenu"), 0);
}

TEST_F(GameSceneFlowTest, ASecondSplashAddsNoSecondServices) {
  LaunchToProfile();
  engine->scenes.LoadScene(0);
  ASSERT_GT(FramesUntilScene(scenes::kSplashSceneName), 0);
  int services = 0;
  for (const auto& root : engine->scenes.PersistentScene().rootObjects())
    services += root->name == scenes::kServicesObjectName ? 1 : 0;
  EXPECT_EQ(services, 1);
  EXPECT_EQ(engine->FindObjectsOfType<game::SoundManager>(true).size(), 1u);
  EXPECT_GT(FramesUntilScene("Profile"), 0) << "the second splash runs its chain again";
}

TEST_F(GameSceneFlowTest, EveryLevelSceneIsRegisteredAfterTheMenus) {
  const engine::SceneManager& s = engine->scenes;
  EXPECT_EQ(s.NameOfBuildIndex(0), scenes::kSplashSceneName);
  EXPECT_EQ(s.NameOfBuildIndex(1), "Profile") << "what a SceneLoad in the splash would load";
  for (const char* name : {"MainMenu", "LevelSelection", "Off Road Intro Cut Scene", "WeatherSelection", "CitySunny",
                           "CityNight", "CityThunder", "CityRainy", "CityCloudy", "CitySnow", "OffRoadSunny",
                           "OffRoadNight", "OffRoadThunder", "OffRoadRainy", "OffRoadCloudy", "OffRoadSnow",
                           "OffroadController"})
    EXPECT_GE(s.BuildIndexOf(name), 2) << name;
  EXPECT_EQ(s.sceneCountInBuildSettings(), 19);
}

}  // namespace
