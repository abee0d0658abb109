#pragma once

// The frame-rate counters of the scenes ("FrameRate" objects, hidden when
// built), shown or hidden together by a tester's key; a scene loaded later
// follows the choice.

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

class FrameRateSwitch {
 public:
  void Toggle(engine::Engine& engine);
  // Once a frame: applies the choice to a newly loaded scene.
  void Follow(engine::Engine& engine);
  bool shown() const { return shown_; }

 private:
  void Apply(engine::Engine& engine);

  bool shown_ = false;
  const engine::Scene* scene_ = nullptr;
  std::string sceneName_;
};

}  // namespace app
