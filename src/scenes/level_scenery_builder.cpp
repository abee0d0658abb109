/*
 * Lays out the world round a level's road, choosing the City or OffRoad builder by the level's
 * mode. AddLevelScenery does not build any of it: it attaches a DeferredScenery component holding
 * the level's data and palette to each level object.
 */
#include "scenes/level_scenery_builder.h"

#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "platform/core/game_object.h"
#include "scenes/deferred_scenery.h"
#include "scenes/level_data.h"
#include "scenes/level_scene_builder.h"
#include "scenes/scenery_build.h"
#include "scenes/scenery_palette.h"

#include <memory>

namespace scenes {

engine::GameObject& BuildLevelScenery(engine::GameObject& level, const LevelData& data, const SceneryPalette& palette) {
  engine::GameObject& root = *engine::GameObject::Create("Scenery", &level);
  SceneryBuild build(root, data, palette);
  if (data.mode == 0)
    BuildCityScenery(build);
  else
    BuildOffRoadScenery(build);
  return root;
}

void AddLevelScenery(const game::TGameManager& manager, const LevelSceneContent& content) {
  // One palette is made per call and shared by the levels of both modes.
  auto palette = std::make_shared<const SceneryPalette>(SceneryPalette::Make());
  auto add = [&](const auto& objects, const std::vector<LevelData>& levels) {
    // Objects and data are paired by index, stopping at the shorter list, and an empty reference
    // is skipped.
    for (std::size_t i = 0; i < objects.size() && i < levels.size(); ++i) {
      game::TLevelManager* level = objects[i].get();
      if (!level) continue;
      auto* scenery = level->gameObject().AddComponent<DeferredScenery>();
      scenery->level = levels[i];
      scenery->palette = palette;
    }
  };
  add(manager.CityLevels, content.cityLevels);
  add(manager.levels, content.offRoadLevels);
}

}  // namespace scenes
