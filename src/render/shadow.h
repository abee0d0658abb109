#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

// A flat shadow that follows its target from outside the target's hierarchy,
// so it turns with the target about the vertical axis only.
class Shadow : public engine::Component {
 public:
  const char* KindName() const override { return "Shadow"; }

  engine::Ref<engine::GameObject> target;
  glm::vec3 offset{0.f};

  void Start() override;
  void Update() override;
};

}  // namespace game
