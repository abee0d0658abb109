#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Camera;
class GameObject;
class Transform;
struct PointerEventData;
}  // namespace engine

namespace game {

// The touch-orbit camera of the menus' focus mode. Each late update it
// follows the car from behind (distance, height, pitch, offsets) and then
// turns that view by the orbit: yaw and pitch that drags change, smoothed,
// with the pitch held in [minOrbitY, maxOrbitY]. With no finger down the
// orbit creeps round by itself; with orbitReset set it eases back to 0 two
// seconds after the last drag.
class RotateCamWithTouch : public engine::Component {
 public:
  const char* KindName() const override { return "RotateCamWithTouch"; }

  engine::Ref<engine::GameObject> playerCar;
  engine::Ref<engine::Camera> thisCam;
  engine::Ref<engine::GameObject> pivot;
  bool useOrbitInTPSCameraMode = true;
  glm::vec3 targetPosition{0.f};
  int direction = 1;
  int lastDirection = 1;
  float TPSDistance = 6.f;
  float TPSHeight = 2.f;
  float TPSHeightDamping = 10.f;
  float TPSRotationDamping = 5.f;
  float TPSTiltMaximum = 15.f;
  float TPSTiltMultiplier = 2.f;
  float TPSTiltAngle = 0.f;
  float TPSYawAngle = 0.f;
  float TPSPitchAngle = 7.f;
  float TPSOffsetX = 0.f;
  float TPSOffsetY = 0.5f;
  glm::vec3 TPSOffset{0.f, 0.f, 0.25f};
  glm::vec3 TPSStartRotation{0.f};
  int cameraSwitchCount = 0;
  glm::vec3 collisionPos{0.f};
  glm::quat collisionRot{1.f, 0.f, 0.f, 0.f};
  glm::quat orbitRotation{1.f, 0.f, 0.f, 0.f};
  float orbitX = 0.f;
  float orbitY = 0.f;
  float minOrbitY = -20.f;
  float maxOrbitY = 80.f;
  float orbitXSpeed = 50.f;
  float orbitYSpeed = 50.f;
  float orbitSmooth = 10.f;
  bool orbitReset = false;
  float orbitResetTimer = 0.f;
  float oldOrbitX = 0.f;
  float oldOrbitY = 0.f;
  glm::quat currentRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat wantedRotation{1.f, 0.f, 0.f, 0.f};
  float currentHeight = 0.f;
  float wantedHeight = 0.f;
  float autoRotateSpeed = 1.f;
  bool autoRotateEnabled = false;
  bool stopDragging = false;
  bool moveCamExternally = false;
  bool resetOrbitExternally = false;
  bool startChangingOrbit = false;

  static constexpr float kOrbitResetDelay = 2.f;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // A drag from the touch area, in screen pixels.
  void OnDrag(const engine::PointerEventData& data);
  // A drag by explicit amounts.
  void OnDrag(float x, float y);
  // A finger is down or the primary mouse button is held.
  bool IsDragging() const;
  // 1 frees the orbit; 0 locks it and sends it back to 0; other values do nothing.
  void ChangeRccCamCustom(int count);

 private:
  engine::Routine AutoRotate();
  void IdleOrbit();
  void FollowStep(const engine::Transform& car);
  void OrbitStep();

  double startTime_ = 0.0;
  engine::RoutineHandle autoRotate_;
};

}  // namespace game
