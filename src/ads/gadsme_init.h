#pragma once

// Starts the in-game advertising SDK when its object starts, with the camera
// the SDK measures advert visibility with.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Camera;
}

namespace game {

class GadsmeInit final : public engine::Component {
 public:
  const char* KindName() const override { return "GadsmeInit"; }

  engine::Ref<engine::Camera> mainCamera;

  void Start() override;
  // A new phase of play looks through another camera.
  void OnGamePhaseChange(engine::Camera* newCamera);
};

}  // namespace game
