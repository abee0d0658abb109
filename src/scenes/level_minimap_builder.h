#pragma once

namespace engine {
class GameObject;
}

namespace game {
class Minimap;
}

namespace scenes {

// The level map under `parent` (a stretched HUD layer):
//   Minimap            carries the Minimap component; stays on
//     minimap          the map's frame in the top-left corner below the pause
//                      button, where the top-down stop picture also shows
//       minimapRoads   the level's roads, drawn once into a picture
//       minimapStop 0..2  pick-up, fuel and drop-off markers
//       minimapRoute   the dots along the road to the next open stop
//       minimapBus     the bus's arrow, turned to its heading
// It reads the level in play from the active LevelPlan. It takes no taps.
game::Minimap& BuildMinimap(engine::GameObject& parent);

}  // namespace scenes
