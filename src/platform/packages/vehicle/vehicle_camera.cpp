/*
 * Places a camera each frame from a vehicle's pose, in one of three views. ChangeCamera checks the
 * wanted mode, and SetMode stores it, asks for a cut and applies the view's field of view and
 * hidden layers before it tells the listeners. LateUpdate then sets position and rotation; only
 * the chase view is smoothed, by easing the heading it sits behind. snap_ carries the request for
 * a cut to the next LateUpdate that finds a vehicle.
 */
#include "platform/packages/vehicle/vehicle_camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/camera.h"
#include "platform/packages/vehicle/car_controller.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace engine {

namespace {

thread_local Ref<VehicleCamera> activePlayerCamera;

// Destroyed this frame, itself or with an object above it.
bool Leaving(const VehicleCamera& c) {
  if (c.IsPendingDestroy()) return true;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->IsPendingDestroy()) return true;
  return false;
}

// Heading about the up axis, from +z towards +x: a forward of (1, 0, 0) gives pi/2. A forward
// straight up or down has no heading and counts as 0.
float HeadingOf(const Transform& t) {
  const glm::vec3 f = t.forward();
  return std::abs(f.x) + std::abs(f.z) > 1e-6f ? std::atan2(f.x, f.z) : 0.f;
}

// The signed difference b - a, wrapped into -pi..pi.
float AngleBetween(float a, float b) {
  const float d = std::remainder(b - a, glm::two_pi<float>());
  return std::isfinite(d) ? d : 0.f;
}

glm::vec3 Flat(float yaw) { return {std::sin(yaw), 0.f, std::cos(yaw)}; }

}  // namespace

VehicleCamera* VehicleCamera::ActivePlayerCamera() {
  if (VehicleCamera* c = activePlayerCamera.get(); c && !Leaving(*c)) return c;
  for (VehicleCamera* c : FindObjectsOfType<VehicleCamera>(true))
    if (!Leaving(*c)) return c;
  return nullptr;
}

void VehicleCamera::SetActivePlayerCamera(VehicleCamera* camera) { activePlayerCamera = camera; }

void VehicleCamera::OnEnable() {
  activePlayerCamera = this;
  snap_ = true;
  ApplyFieldOfView();
  ApplyLayers();
}

void VehicleCamera::ChangeCamera() {
  int next = (mode_ + 1) % kModeCount;
  // Without a point the driver view is followed by chase, so the button never lands on a view that
  // cannot be shown.
  if (next == kStaticMode && !staticPoint) next = kChaseMode;
  SetMode(next);
}

void VehicleCamera::ChangeCamera(int mode) {
  if (mode < 0 || mode >= kModeCount) {
    Log::Warning("VehicleCamera on '" + gameObject().name + "': no camera mode " + std::to_string(mode) +
                 " (0 chase, 1 driver, 2 static); the view stays " + std::to_string(mode_));
    return;
  }
  if (mode == kStaticMode && !staticPoint) {
    Log::Warning("VehicleCamera on '" + gameObject().name +
                 "': the static view needs the level to set staticPoint; the view stays " + std::to_string(mode_));
    return;
  }
  SetMode(mode);
}

void VehicleCamera::SetMode(int mode) {
  if (mode == mode_) return;
  mode_ = mode;
  snap_ = true;
  ApplyFieldOfView();
  ApplyLayers();
  onCameraModeChanged.Invoke(mode_);
}

void VehicleCamera::ApplyLayers() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  // Give back what the last view took out, then take out this view's layers.
  camera->cullingMask |= hiddenNow_;
  // Records just the bits that are set in the mask now, so a layer the camera was not drawing is
  // not switched on when they are given back. With mask 1011 and hidden layers 0110, hiddenNow_ is
  // 0010 and the mask becomes 1001.
  hiddenNow_ = mode_ == kDriverMode ? driverHiddenLayers & camera->cullingMask : 0U;
  camera->cullingMask &= ~hiddenNow_;
}

void VehicleCamera::ApplyFieldOfView() {
  Camera* camera = gameObject().GetComponent<Camera>();
  const float fov = mode_ == kDriverMode ? driverFieldOfView : chaseFieldOfView;
  if (camera && std::isfinite(fov) && fov > 0.f && fov < 180.f) camera->fieldOfView = fov;
}

void VehicleCamera::LateUpdate() {
  CarController* car = vehicle ? vehicle.get() : CarController::ActivePlayerVehicle();
  if (!car) return;
  const Transform& target = car->transform();
  const glm::vec3 position = target.position();
  const float dt = Time::unscaledDeltaTime();
  Transform& self = transform();

  // Only this local falls back to chase; mode_ stays static, so the static view returns by itself
  // once there is a point again.
  int view = mode_;
  if (view == kStaticMode && !staticPoint) {
    // The level's point went away under us: chase until it is back.
    if (!warnedNoPoint_)
      Log::Warning("VehicleCamera on '" + gameObject().name + "': staticPoint is gone; showing the chase view");
    warnedNoPoint_ = true;
    view = kChaseMode;
  } else {
    warnedNoPoint_ = false;
  }

  switch (view) {
    case kDriverMode:
      self.SetPosition(target.TransformPoint(driverSeat));
      self.SetRotation(target.rotation() * glm::angleAxis(glm::radians(driverPitch), glm::vec3(1.f, 0.f, 0.f)));
      break;
    case kStaticMode:
      self.SetPosition(staticPoint->transform().position());
      self.LookAt(position + glm::vec3(0.f, lookHeight, 0.f));
      break;
    default:
      FollowChase(position, HeadingOf(target), dt);
      break;
  }
  // The early return without a vehicle leaves snap_ set, so the cut still happens when one
  // appears.
  snap_ = false;
}

void VehicleCamera::FollowChase(const glm::vec3& position, float yaw, float dt) {
  if (snap_ || !std::isfinite(followYaw_)) {
    followYaw_ = yaw;
  } else {
    // The exponential makes the easing independent of the frame rate: with sharpness 4, one step
    // of 0.1 s covers 33% of the gap, and two of 0.05 s cover the same. AngleBetween gives the
    // short way round, so from 170 to -170 degrees the view swings through 20, not 340.
    const float blend = 1.f - std::exp(-std::max(chaseSharpness, 0.f) * dt);
    followYaw_ = std::remainder(followYaw_ + AngleBetween(followYaw_, yaw) * blend, glm::two_pi<float>());
  }
  Transform& self = transform();
  // At heading 0 with the default distances, the camera sits 14 m back along -z and 8 m up.
  self.SetPosition(position - Flat(followYaw_) * chaseDistance + glm::vec3(0.f, chaseHeight, 0.f));
  // Aimed ahead along where the vehicle points now, not where the view
  // trails: in a turn the view looks into the bend first.
  self.LookAt(position + Flat(yaw) * lookAhead + glm::vec3(0.f, lookHeight, 0.f));
}

}  // namespace engine
