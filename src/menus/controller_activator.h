#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The overlay of a level scene that adds the shared gameplay scene on top of
// it: the game's sound is muted, "OffroadController" loads additively behind
// the bar, and the overlay goes once the gameplay scene is in.
class ControllerActivator : public engine::Component {
 public:
  const char* KindName() const override { return "ControllerActivator"; }

  static constexpr const char* kGameplaySceneName = "OffroadController";

  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Image> filler_image;
  std::string nextSceneName;
  std::shared_ptr<engine::AsyncOperation> asyncLoad;
  bool isFilling = false;

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine LoadAsyncScene();

  float barFill_ = 0.f;  // the bar's value, kept also when the scene gives no bar
};

}  // namespace game
