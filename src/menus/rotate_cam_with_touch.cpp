/*
 * Keeps a camera behind a car and lets drags, or a slow idle turn, swing it round. Input and
 * AutoRotate change only the angles orbitX and orbitY. LateUpdate places the camera with the
 * current orbitRotation and then lets OrbitStep ease that rotation towards the angles, so new
 * input shows one frame later. The angles return to 0 after a quiet spell if orbitReset is set, or
 * when ChangeRccCamCustom asks for it.
 */
#include "menus/rotate_cam_with_touch.h"

#include "menus/orbit_math.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_event_data.h"

#include <cmath>

namespace game {

namespace {

using orbit_math::Clamp01;
using orbit_math::Euler;
using orbit_math::Toward;

// For this long after Start the camera copies the car's rotation outright; damping begins
// afterwards.
constexpr double kFollowSettleSeconds = 1.0;
const glm::quat kIdentity{1.f, 0.f, 0.f, 0.f};

}  // namespace

// Starts from a side view: the orbit eases from the start rotation towards it.
void RotateCamWithTouch::Start() {
  // The same shift as OnDrag(-20, 3): with both speeds at 10, orbitX moves by -20 and orbitY by
  // -3.
  orbitX += orbitXSpeed * -20.f / 10.f;
  orbitY += orbitYSpeed * -3.f / 10.f;
  orbitResetTimer = 0.f;
  orbitRotation = Euler(TPSStartRotation.x, TPSStartRotation.y, TPSStartRotation.z);
  startTime_ = engine::Time::time();
  if (engine::Camera* cam = thisCam.get()) {
    engine::Transform& t = cam->transform();
    if (engine::GameObject* car = playerCar.get()) t.SetPosition(car->transform().position());
    t.SetRotation(orbitRotation);
  }
}

void RotateCamWithTouch::OnDisable() {
  StopRoutine(autoRotate_);
  // Cleared along with the routine, so IdleOrbit can start a new one after the component is
  // enabled again.
  autoRotateEnabled = false;
}

void RotateCamWithTouch::OnDrag(const engine::PointerEventData& data) {
  if (stopDragging) return;
  // A delta of 100 at a speed of 50 turns the orbit by 5 degrees.
  orbitX += data.delta.x * orbitXSpeed / 1000.f;
  orbitY -= data.delta.y * orbitYSpeed / 1000.f;
  orbitResetTimer = kOrbitResetDelay;
  // A drag breaks off a return to 0 that is under way; the delay then starts afresh.
  startChangingOrbit = false;
}

void RotateCamWithTouch::OnDrag(float x, float y) {
  orbitX += orbitXSpeed * x / 10.f;
  orbitY -= orbitYSpeed * y / 10.f;
  orbitResetTimer = 0.f;
}

bool RotateCamWithTouch::IsDragging() const {
  const engine::EventSystem* events = engine::EventSystem::Current();
  return events && events->AnyPointerDown();
}

// 1 allows dragging and turns the timed return off; 0 blocks dragging and requests a return
// without the delay. Other values change nothing.
void RotateCamWithTouch::ChangeRccCamCustom(int count) {
  if (count == 1) {
    stopDragging = false;
    useOrbitInTPSCameraMode = true;
    orbitReset = false;
  } else if (count == 0) {
    stopDragging = true;
    useOrbitInTPSCameraMode = true;
    orbitReset = true;
    resetOrbitExternally = true;
  }
}

// After the car has moved: idle orbit, follow, then orbit.
void RotateCamWithTouch::LateUpdate() {
  engine::GameObject* car = playerCar.get();
  if (!car || !car->activeInHierarchy()) return;
  IdleOrbit();
  FollowStep(car->transform());
  if (useOrbitInTPSCameraMode) OrbitStep();
}

// With no pointer down, starts the idle turn unless its flag is already set. A pointer down clears
// the flag, which ends the routine's loop at its next check.
void RotateCamWithTouch::IdleOrbit() {
  const bool dragging = IsDragging();
  if (!dragging && !autoRotateEnabled) {
    autoRotateEnabled = true;
    autoRotate_ = StartRoutine(AutoRotate());
  } else if (dragging) {
    autoRotateEnabled = false;
  }
}

engine::Routine RotateCamWithTouch::AutoRotate() {
  while (autoRotateEnabled) {
    // The creep is no drag: it does not hold off the return to 0.
    const float step = autoRotateSpeed * engine::Time::deltaTime();
    orbitX += step;
    oldOrbitX += step;
    co_await engine::NextFrame();
  }
}

void RotateCamWithTouch::FollowStep(const engine::Transform& car) {
  const float dt = engine::Time::deltaTime();
  wantedRotation = car.rotation();
  wantedHeight = car.position().y + TPSHeight + TPSOffsetY;
  currentHeight = glm::mix(currentHeight, wantedHeight, Clamp01(TPSHeightDamping * engine::Time::fixedDeltaTime()));
  // The exponential makes the easing independent of the frame rate: with a damping of 3, one step
  // of 0.1 s closes about 26% of the gap, and two steps of 0.05 s close the same.
  if (engine::Time::time() - startTime_ >= kFollowSettleSeconds)
    currentRotation = Toward(currentRotation, wantedRotation, 1.f - std::exp(-TPSRotationDamping * dt));
  else
    currentRotation = wantedRotation;

  engine::Transform& self = transform();
  // The orbit is applied inside the car's smoothed rotation. At orbit 0 the camera sits back along
  // the car's own z axis; at a yaw of 90 degrees it sits beside the car.
  const glm::vec3 forward = currentRotation * orbitRotation * glm::vec3(0.f, 0.f, 1.f);
  targetPosition = car.position() - forward * TPSDistance + glm::vec3(0.f, 1.f, 0.f) * TPSHeight;
  self.SetPosition(targetPosition);
  glm::vec3 lookAt = car.position();
  if (glm::dot(TPSOffset, TPSOffset) >= 1e-10f) lookAt += car.rotation() * TPSOffset;
  self.LookAt(lookAt);
  // Shifted after LookAt, along the camera's own axes, so the car moves off centre in the picture
  // instead of the camera turning back to it.
  self.SetPosition(self.position() + self.right() * TPSOffsetX + self.up() * TPSOffsetY);
  // Only the tilt is limited: a tilt of 20 with a maximum of 15 adds -15 to the yaw angle.
  const float roll = TPSYawAngle + glm::clamp(-TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
  self.SetRotation(self.rotation() * Euler(TPSPitchAngle, 0.f, roll));

  // Collision shake eases back to rest.
  collisionPos = glm::mix(collisionPos, glm::vec3(0.f), Clamp01(5.f * dt));
  collisionRot = Toward(collisionRot, kIdentity, 5.f * dt);
  if (engine::GameObject* p = pivot.get()) {
    engine::Transform& t = p->transform();
    t.localPosition = glm::mix(t.localPosition, collisionPos, Clamp01(10.f * dt));
    t.localRotation = Toward(t.localRotation, collisionRot, 10.f * dt);
  }
}

void RotateCamWithTouch::OrbitStep() {
  const float dt = engine::Time::deltaTime();
  // Limited on the stored angle itself, so dragging past the end builds up no excess to undo.
  orbitY = glm::clamp(orbitY, minOrbitY, maxOrbitY);
  // Looped, so a flick of more than a turn in one frame still lands in range.
  while (orbitX < -360.f) orbitX += 360.f;
  while (orbitX > 360.f) orbitX -= 360.f;
  // The wrap above causes no jump, since 361 and 1 degrees are the same rotation and slerp takes
  // the shorter way.
  orbitRotation = Toward(orbitRotation, Euler(orbitY, orbitX, 0.f), orbitSmooth * dt);

  // A changed angle restarts the countdown. The return's own easing counts as a change too, but
  // the return depends on startChangingOrbit rather than the timer, so it carries on.
  if (orbitX != oldOrbitX || orbitY != oldOrbitY) {
    oldOrbitX = orbitX;
    oldOrbitY = orbitY;
    orbitResetTimer = kOrbitResetDelay;
  } else if (orbitResetTimer > 0.f) {
    orbitResetTimer -= dt;
  }

  if ((orbitResetTimer <= 0.f && orbitReset) || resetOrbitExternally) {
    resetOrbitExternally = false;
    startChangingOrbit = true;
  }
  if (!startChangingOrbit) return;
  orbitX = glm::mix(orbitX, 0.f, Clamp01(2.f * dt));
  orbitY = glm::mix(orbitY, 0.f, Clamp01(2.f * dt));
  // Each step closes only part of the gap, so once both angles are within 1 degree they snap to 0
  // and the return ends.
  if (orbitX >= -1.f && orbitX <= 1.f && orbitY >= -1.f && orbitY <= 1.f) {
    orbitX = 0.f;
    orbitY = 0.f;
    startChangingOrbit = false;
  }
}

}  // namespace game
