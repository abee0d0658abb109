#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// Registers every scene of the game in build order; index 0 starts the game.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace scenes
