#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// A small first scene that stands in until the splash screen exists: it
// carries the persistent services object.
inline constexpr const char* kBootSceneName = "Boot";
void BuildBootScene(engine::Scene& scene);

}  // namespace scenes
