#pragma once

// Spins a checkpoint ring about one of its own axes: X if set, else Y, else Z.
// The speed is in degrees per frame, not per second.

#include "platform/core/component.h"

namespace game {

class RotateCheckpoint : public engine::Component {
 public:
  const char* KindName() const override { return "RotateCheckpoint"; }

  float rotateSpeed = 2.f;
  bool rotateX = false;
  bool rotateY = false;
  bool rotateZ = false;

  void Update() override;
};

}  // namespace game
