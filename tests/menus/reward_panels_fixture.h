#pragma once

// The menu's reward panels on a canvas of their own, on a fresh data folder,
// with a fake wall clock the test moves by whole days.

#include "scene_flow_fixture.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/player_prefs.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/reward_panels.h"

#include <memory>

namespace menus_test {

class RewardPanelsTest : public SceneFlowTest {
 protected:
  static constexpr double kDay = 24.0 * 60.0 * 60.0;

  void SetUp() override {
    SceneFlowTest::SetUp();
    auto now = clock;
    scenes::SetRewardPanelsClock([now] { return *now; });
    engine->scenes.RegisterScene("Menu", [](engine::Scene&) { scenes::BuildRewardPanels(*scenes::BuildSceneCanvas()); });
    engine->scenes.LoadScene("Menu");
    engine->scenes.ProcessLoads();
    Frames(2);
  }

  void TearDown() override {
    SceneFlowTest::TearDown();
    scenes::SetRewardPanelsClock({});
  }

  // An object by name, or by a name followed by a child path ("LevelBtnClick 3/lockImage").
  engine::GameObject* FindPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Find(path);
    engine::GameObject* o = Find(path.substr(0, slash));
    return o ? o->Find(path.substr(slash + 1)) : nullptr;
  }

  bool Active(std::string_view path) const {
    engine::GameObject* o = FindPath(path);
    return o && o->activeInHierarchy();
  }

  // Noon of a day, well after the epoch.
  std::shared_ptr<double> clock = std::make_shared<double>(20000.5 * kDay);
};

}  // namespace menus_test
