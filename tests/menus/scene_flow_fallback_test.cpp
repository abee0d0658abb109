/*
 * Runs menu scenes in builds that lack a scene they ask for, and checks that the error is logged
 * and a usable scene stays or follows. The last test instead checks a plain change of scene by
 * build position. Each test registers just the scenes it needs, and the first one registered is
 * what Launch loads. LoggedError empties the log as it searches, so a message can be found by one
 * call only.
 */
#include "menus/load_scene_manager.h"
#include "menus/scene_load.h"
#include "menus/splash_handler.h"
#include "platform/core/game_object.h"
#include "scene_flow_fixture.h"
#include "scenes/loading_screen_builder.h"

#include <string>

namespace {

using menus_test::SceneFlowTest;

// A screen with a loading screen, as every menu scene has.
void BuildScreen(engine::Scene&) { scenes::BuildLoadingScreen(*scenes::BuildSceneCanvas()); }

class SceneFlowFallbackTest : public SceneFlowTest {
 protected:
  game::LoadSceneManager* Loading() const {
    engine::GameObject* o = Find("Canvas/loading");
    return o ? o->GetComponent<game::LoadSceneManager>() : nullptr;
  }
};

// One build to try and the scene it should end in. endsIn also becomes the test's name suffix, so
// it must be unique and made of characters a test name allows.
struct MissingSceneCase {
  bool mainMenuInBuild;
  const char* endsIn;
};

class MissingSceneTest : public SceneFlowFallbackTest, public ::testing::WithParamInterface<MissingSceneCase> {};

TEST_P(MissingSceneTest, IsLoggedAndLeadsToAUsableScreen) {
  const MissingSceneCase c = GetParam();
  engine->scenes.RegisterScene("Here", BuildScreen);
  if (c.mainMenuInBuild) engine->scenes.RegisterScene("MainMenu", BuildScreen);
  Launch();
  Frames(1);
  // Without a main menu the screen loads itself again and the name stays "Here", so only a new
  // handle shows that the load took place.
  const int handle = engine->scenes.GetActiveScene()->handle();

  game::LoadSceneManager* loading = Loading();
  loading->nextSceneName = "Atlantis";
  // nextSceneName is set first because activation looks the scene up at once: the error is
  // expected before another frame runs.
  loading->gameObject().SetActive(true);
  EXPECT_TRUE(LoggedError("LoadSceneManager: no scene named 'Atlantis' in the build; loading '" +
                          std::string(c.endsIn) + "' instead"));
  for (int i = 0; i < 1200 && engine->scenes.GetActiveScene()->handle() == handle; ++i) Frames(1);
  EXPECT_EQ(ActiveScene(), c.endsIn);
  // Looked up afresh, because the earlier pointer belonged to the scene that has been replaced.
  ASSERT_NE(Loading(), nullptr);
  EXPECT_FALSE(Loading()->gameObject().activeSelf()) << "the new screen's loading screen waits, ready for use";
}

INSTANTIATE_TEST_SUITE_P(Fallbacks, MissingSceneTest,
                         ::testing::Values(MissingSceneCase{true, "MainMenu"}, MissingSceneCase{false, "Here"}),
                         [](const auto& info) { return std::string(info.param.endsIn); });

TEST_F(SceneFlowFallbackTest, ALevelWithoutTheGameplaySceneDropsItsOverlay) {
  engine->scenes.RegisterScene("CitySunny", [](engine::Scene&) { scenes::BuildControllerActivator(); });
  Launch();
  // Already logged during Launch. The overlay is checked one frame later.
  EXPECT_TRUE(LoggedError("ControllerActivator: no scene named 'OffroadController'"));
  Frames(1);
  EXPECT_FALSE(Find("ControllerActivator/loading")->activeSelf());
  EXPECT_EQ(ActiveScene(), "CitySunny");
  EXPECT_EQ(engine->scenes.LoadedScenes().size(), 1u);
}

TEST_F(SceneFlowFallbackTest, SplashWithoutProfileFallsBackToTheMainMenu) {
  engine->scenes.RegisterScene("Splash", [](engine::Scene&) {
    engine::GameObject::Create("Splash_handler")->AddComponent<game::Splash_handler>();
  });
  engine->scenes.RegisterScene("MainMenu", BuildScreen);
  Launch();
  EXPECT_GT(FramesUntilScene("MainMenu"), 0) << "a splash without a bar still hands over";
  // Lines stay in the log until taken, so an error from any of the frames just run is still found.
  EXPECT_TRUE(LoggedError("Splash_handler: no scene named 'Profile'"));
}

TEST_F(SceneFlowFallbackTest, SceneLoadReplacesItsSceneByBuildPositionOneAtOnce) {
  // Registration order sets the build positions: "Start" gets 0 and "Second" gets 1, the one
  // SceneLoad asks for.
  engine->scenes.RegisterScene("Start", [](engine::Scene&) {
    engine::GameObject::Create("SceneLoad")->AddComponent<game::SceneLoad>();
  });
  engine->scenes.RegisterScene("Second", BuildScreen);
  Launch();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Second");
  EXPECT_EQ(engine->scenes.LoadedScenes().size(), 1u);
}

}  // namespace
