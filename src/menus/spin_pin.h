#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace game {

// The pin at the top of the wheel: it stays where it was placed and, when no
// peg pushes it, swings back to upright.
class SpinPin : public engine::Component {
 public:
  const char* KindName() const override { return "SpinPin"; }

  glm::vec3 pinPos{0.f};
  bool colliding = false;

  void Awake() override;
  void Update() override;

  // Contact with a peg begins and ends (SpinPegContacts reports them).
  void OnCollisionEnter2D();
  void OnCollisionExit2D();
};

}  // namespace game
