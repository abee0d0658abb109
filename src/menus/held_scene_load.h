#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AsyncOperation;
}

namespace game {

// The scene a loader falls back to when the scene it was given is not in the build.
inline constexpr const char* kFallbackSceneName = "MainMenu";

// Starts loading a scene in place of the current ones with its activation
// held back. A name that is not in the build is logged, naming the loader,
// and replaced by a screen the player can use: "MainMenu", else the active
// scene again. Null only when neither can be loaded.
std::shared_ptr<engine::AsyncOperation> StartHeldSceneLoad(std::string_view sceneName, std::string_view loader);

}  // namespace game
