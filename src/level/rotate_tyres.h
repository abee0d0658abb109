#pragma once

// Spins the tyres of a model riding a camera-track cart. Each frame the spin
// `RotateMulti` (Euler degrees per frame) eases toward `RotateOffset` by
// clamp01(2 x frame time x the cart's speed), and every tyre turns by it, so
// the tyres pick up speed with the cart.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class CameraTrackCart;
class GameObject;
}  // namespace engine

namespace game {

class RotateTyres : public engine::Component {
 public:
  const char* KindName() const override { return "RotateTyres"; }

  glm::vec3 RotateOffset{0.f};
  glm::vec3 RotateMulti{0.f};
  std::vector<engine::Ref<engine::GameObject>> Tyres;
  bool isRotate = true;
  float speed = 0.f;
  engine::Ref<engine::CameraTrackCart> buscart;

  void Update() override;

  void StopRotation();

 private:
  bool warnedNoCart_ = false;
};

}  // namespace game
