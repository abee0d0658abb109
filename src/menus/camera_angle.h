#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class VehicleCamera;
}

namespace game {

// Sets the driving camera's chase distance and height half a second after it
// is enabled, once the vehicle package's camera has set itself up.
class camera_angle : public engine::Component {
 public:
  static constexpr double kDelay = 0.5;

  const char* KindName() const override { return "camera_angle"; }

  engine::Ref<engine::VehicleCamera> rcc_camera;  // null: the active player camera
  float camera_distance = 11.f;
  float camera_height = 4.5f;

  void OnEnable() override;

 private:
  engine::Routine ApplyLater();
};

}  // namespace game
