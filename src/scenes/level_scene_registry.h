#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// Registers the twelve level scenes ("City" or "OffRoad" followed by each
// weather name), all built from assets/data/levels (read here, once), and the
// gameplay overlay "OffroadController"; installs the level resource
// "CityEnv" that City levels put round their roads.
void RegisterLevelScenes(engine::Engine& engine);

// The overlay scene a level adds on top of itself: its gameplay object.
inline constexpr const char* kOffroadControllerScene = "OffroadController";

}  // namespace scenes
