#pragma once

namespace engine {
class GameObject;
}
namespace game {
class TGameManager;
}

namespace scenes {

struct LevelData;
struct LevelSceneContent;
struct SceneryPalette;

// The world round a level's road, under "Scenery" of its level object. City:
// pavements, buildings of varied heights and colours, street lamps, trees,
// traffic lights and zebra crossings at the turns, parked cars, roadworks.
// OffRoad: woods, rocks, grass, hills, rivers under bridges where the road
// crosses one, and animals standing in the fields. Laid out from the road,
// the stops and the level's seed (its "scenery" section, if any), so a level
// looks the same every run. Looks only: no piece has a collider, and none
// stands on the road, at a stop or in front of a camera that looks at one.
engine::GameObject& BuildLevelScenery(engine::GameObject& level, const LevelData& data, const SceneryPalette& palette);

// Gives every level object of a level scene, both modes, its scenery, built
// when that level first starts (DeferredScenery).
void AddLevelScenery(const game::TGameManager& manager, const LevelSceneContent& content);

}  // namespace scenes
