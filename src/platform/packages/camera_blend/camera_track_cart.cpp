/*
 * Moves its object along a waypoint path by turning a travelled distance into a point and a
 * heading. Update adds speed times the frame's time to that distance and then calls Place.
 * OnEnable only calls Place, so the object need not wait for an Update to get onto the track.
 */
#include "platform/packages/camera_blend/camera_track_cart.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/paths/waypoint_path.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void CameraTrackCart::OnEnable() { Place(); }

void CameraTrackCart::Update() {
  if (!std::isfinite(speed)) {
    Log::Warning("CameraTrackCart '" + gameObject().name + "': speed is not a number; stopping the cart");
    speed = 0.f;
  }
  position += speed * Time::deltaTime();
  if (Place()) {
    // Clearing the flag lets a track that is lost again be reported once more, without a warning
    // every frame.
    warned_ = false;
  } else if (!warned_) {
    Log::Warning("CameraTrackCart '" + gameObject().name + "' has no track with waypoints; it stays where it is");
    warned_ = true;
  }
}

bool CameraTrackCart::Place() {
  WaypointPath* path = track.get();
  if (!path || path->Count() == 0) return false;
  const float length = path->Length();
  if (!std::isfinite(position)) position = 0.f;
  if (loop && length > 0.f) {
    // fmod keeps the sign: with length 10, 23 becomes 3, while -3 stays -3 and the next line makes
    // it 7.
    position = std::fmod(position, length);
    if (position < 0.f) position += length;
  } else {
    position = std::clamp(position, 0.f, length);
  }
  transform().SetPosition(path->PointAtDistance(position));
  if (!faceAlongTrack) return true;
  const glm::vec3 dir = path->DirectionAtDistance(position);
  const glm::vec3 up(0.f, 1.f, 0.f);
  // A direction nearly parallel to up gives no usable look rotation, so the object keeps the one
  // it has.
  if (std::abs(glm::dot(dir, up)) < 0.9999f) transform().SetRotation(glm::quatLookAtLH(dir, up));
  return true;
}

}  // namespace engine
