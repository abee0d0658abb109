#pragma once

// Where the level's static camera stands while this level is in play. When
// the level object is switched on, the game manager's static camera moves to
// `position` and looks at `lookAt`; the driving camera's third view (the
// camera-mode key) then watches the bus from there.

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace game {

class StaticCameraSpot : public engine::Component {
 public:
  const char* KindName() const override { return "StaticCameraSpot"; }

  glm::vec3 position{0.f, 40.f, -30.f};
  glm::vec3 lookAt{0.f};

  void OnEnable() override;
};

}  // namespace game
