#pragma once

#include "platform/core/component.h"

namespace game {

// Spins its object by rotateSpeed degrees each frame about one local axis:
// X if rotateX, else Y if rotateY, else Z if rotateZ.
class RotateGameObject : public engine::Component {
 public:
  const char* KindName() const override { return "RotateGameObject"; }

  float rotateSpeed = 2.f;
  bool rotateX = false;
  bool rotateY = false;
  bool rotateZ = false;

  void Update() override;
};

}  // namespace game
