// Every picture a player can meet is drawn by the game's own painter, and
// every surface by a paint of the game's look: each scene is built headless,
// every image's sprite name is looked up in the painters the window
// registers, no renderer shows the magenta of a paint the look lacks, and
// every bus shown is the one of the bus data.

#include "../menus/scene_flow_fixture.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_painters.h"
#include "render/pictures/game_pictures.h"
#include "level/t_game_manager.h"
#include "scenes/level_data.h"
#include "scenes/main_menu_scene.h"
#include "scenes/scene_registry.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class SceneSpritesTest : public menus_test::SceneFlowTest {
 protected:
  // Collect below fills it: materials painted magenta for want of a paint.
  // Sprite names of every image of the loaded scenes, active or not, with a path where each was seen.
  void Collect(std::map<std::string, std::string>& seen) {
    for (const engine::Image* image : engine->FindObjectsOfType<engine::Image>(true)) {
      if (image->sprite.empty()) continue;
      std::string path;
      for (const engine::Transform* t = &image->transform(); t; t = t->parent())
        path = t->gameObject().name + (path.empty() ? "" : "/" + path);
      seen.emplace(image->sprite, path);
    }
    for (const engine::MeshRenderer* renderer : engine->FindObjectsOfType<engine::MeshRenderer>(true)) {
      if (renderer->gameObject().name == "busMesh") busSizes.push_back(renderer->transform().localScale);
      for (const auto& material : renderer->sharedMaterials)
        if (material && material->color == glm::vec4(1.f, 0.f, 1.f, 1.f)) unpainted.insert(material->name);
    }
  }
  std::vector<glm::vec3> busSizes;
  std::set<std::string> unpainted;
};

TEST_F(SceneSpritesTest, EverySceneIsDrawnFromTheGamesPicturesLookAndBus) {
  scenes::RegisterGameScenes(*engine);
  engine::SpritePainters painters;
  game::RegisterGamePictures(painters);

  std::map<std::string, std::string> seen;
  int levelsChecked = 0;
  const int count = engine->scenes.sceneCountInBuildSettings();
  ASSERT_GT(count, 10);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(engine->scenes.NameOfBuildIndex(i));
    ASSERT_TRUE(engine->scenes.LoadScene(i));
    engine->scenes.ProcessLoads();
    Frames(3);  // screens pick some pictures in Start
    Collect(seen);
    if (game::TGameManager* level = game::TGameManager::Instance.get()) {
      // The level paints the bus the player chose in the garage in the garage's paint.
      const std::vector<scenes::BusDefinition>& buses = scenes::BusListData();
      ASSERT_EQ(level->busMat.size(), buses.size());
      for (std::size_t b = 0; b < buses.size(); ++b) EXPECT_EQ(level->busMat[b]->color, buses[b].paint) << buses[b].name;
      ++levelsChecked;
    }
  }
  EXPECT_GT(seen.size(), 40U);
  EXPECT_GE(levelsChecked, 12);
  // The level, the garage and both cut scenes show the one bus of the bus data.
  const glm::vec3 bus = scenes::LoadBusData().size;
  EXPECT_GE(busSizes.size(), 4U);
  for (const glm::vec3& size : busSizes) EXPECT_EQ(size, bus);
  EXPECT_TRUE(unpainted.empty()) << "no paint in the look for " << *unpainted.begin();
  for (const auto& [sprite, path] : seen)
    EXPECT_TRUE(painters.Has(sprite)) << "no painter for sprite \"" << sprite << "\" of " << path;
}

}  // namespace
