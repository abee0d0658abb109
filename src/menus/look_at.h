#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps its object turned towards the player's vehicle, found when it starts.
class LookAt : public engine::Component {
 public:
  const char* KindName() const override { return "LookAt"; }

  engine::Ref<engine::GameObject> target;

  void Start() override;
  void Update() override;
};

}  // namespace game
