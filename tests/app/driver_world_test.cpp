/*
 * Runs a headless GameApp and talks to it as an outside script would, one line of JSON in and one
 * JSON reply out, to check that the driver sees and presses only what a player could. The fixture
 * starts the game, registers a small hand-built scene, loads it through the driver and hangs a
 * counter on the button. A test can then compare two things: what the reply claims, and whether
 * the press really reached the button's listeners.
 */
#include "app/driver.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Json = nlohmann::json;

// A canvas with a panel holding a button and its label, and a hidden panel.
void BuildUi(engine::Scene&) {
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::RectTransform>();
  auto* panel = engine::GameObject::Create("mainMenuPanel", canvasObject);
  auto* panelRect = panel->AddComponent<engine::RectTransform>();
  panelRect->anchorMin = {0, 0};
  panelRect->anchorMax = {1, 1};
  panel->AddComponent<engine::CanvasGroup>();
  auto* button = engine::GameObject::Create("StartButtonClick", panel);
  auto* rect = button->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {300, 100};
  button->AddComponent<engine::Image>()->sprite = "button";
  button->AddComponent<engine::Button>();
  auto* label = engine::GameObject::Create("Label", button);
  label->AddComponent<engine::RectTransform>();
  // The colour tags are bait for the get command, which has to answer plain "Start".
  label->AddComponent<engine::Text>()->text = "<color=#FF0000>Start</color>";
  auto* hidden = engine::GameObject::Create("LevelCompletePanel", canvasObject);
  hidden->AddComponent<engine::RectTransform>();
  hidden->SetActive(false);
}

class DriverWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::CommandLine o;
    o.headless = true;
    // The game's data goes under the temporary folder, so a run neither reads nor leaves files
    // elsewhere.
    o.dataDir = (dataDir.path() / "data").string();
    game = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    game->engine().scenes.RegisterScene("UiTest", BuildUi);
    driver = std::make_unique<app::Driver>(*game);
    // The scene must be registered before this command can find it by name, and the load must be
    // complete when the reply comes, because the button is looked up straight after.
    ASSERT_TRUE(Run(R"({"cmd":"load_scene","name":"UiTest"})")["ok"]);
    button = game->engine().FindGameObject("StartButtonClick")->GetComponent<engine::Button>();
    button->onClick.Add([this] { ++clicks; });
  }
  Json Run(const std::string& line) { return driver->HandleLine(line); }
  test_support::ScopedTempDir dataDir{"world"};  // removed after the game below
  std::unique_ptr<app::GameApp> game;
  // Built on a reference to the game, so it is declared after it and destroyed before it.
  std::unique_ptr<app::Driver> driver;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(DriverWorldTest, ClickGetAndExpectSeeWhatAPlayerSees) {
  const Json clicked = Run(R"({"cmd":"click","path":"Canvas/mainMenuPanel/StartButtonClick"})");
  EXPECT_TRUE(clicked["ok"].get<bool>()) << clicked.dump();
  EXPECT_EQ(clicks, 1);
  const Json got = Run(R"({"cmd":"get","path":"StartButtonClick"})");
  EXPECT_EQ(got["text"], "Start") << "rich-text tags are not what a player reads";
  EXPECT_EQ(got["sprite"], "button");
  EXPECT_EQ(got["interactable"], true);
  EXPECT_TRUE(Run(R"({"cmd":"expect","path":"LevelCompletePanel","active":false})")["ok"]);
  const Json bad = Run(R"({"cmd":"expect","path":"LevelCompletePanel","active":true})");
  EXPECT_EQ(bad["error"], "expect LevelCompletePanel: active expected true, found false");
}

TEST_F(DriverWorldTest, ClickRefusesWhatAPlayerCouldNotPress) {
  // The flag is set on the panel, not on the button: a click has to respect groups further up the
  // hierarchy.
  game->engine().FindGameObject("mainMenuPanel")->GetComponent<engine::CanvasGroup>()->interactable = false;
  Json r = Run(R"({"cmd":"click","path":"StartButtonClick"})");
  EXPECT_FALSE(r["ok"].get<bool>());
  button->gameObject().SetActive(false);
  r = Run(R"({"cmd":"click","path":"StartButtonClick"})");
  EXPECT_FALSE(r["ok"].get<bool>());
  r = Run(R"({"cmd":"click","path":"Nothing"})");
  EXPECT_EQ(r["error"], "click Nothing: no such object");
  // One count over all three attempts: a refusal must also leave the listener uncalled, not just
  // answer with ok false.
  EXPECT_EQ(clicks, 0);
}

}  // namespace
