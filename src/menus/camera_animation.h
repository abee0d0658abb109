#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

// A floating camera: its local position drifts along sine curves in real
// time (so it keeps moving while the game is paused) and it keeps looking at
// lookatTarget.
class CameraAnimation : public engine::Component {
 public:
  const char* KindName() const override { return "CameraAnimation"; }

  engine::Ref<engine::GameObject> lookatTarget;
  float speed = 1.f;
  float xAmplitude = 0.f;
  float yAmplitude = 0.f;
  float zAmplitude = 0.f;

  void Update() override;
};

}  // namespace game
