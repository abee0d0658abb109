#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <glm/glm.hpp>

namespace engine {

class WaypointPath;

enum class PathMoverState { Idle, Moving, Paused };

// Walks its object along a WaypointPath at a steady speed in game time,
// waypoint by waypoint, turning to face the way it walks (on the ground
// plane, so a walker never tilts).
//
// A walk starts at waypoint `startPoint` (a path index) and runs to the last
// waypoint, or with `reverse` down to waypoint 0. With `moveToPath` the mover
// first walks from where it stands to the start waypoint; without it, it is
// placed there. The walk ends once (onPathEnd); there is no looping.
// The settings are read by StartMove; changing them mid-walk takes effect at
// the next StartMove.
class PathMover : public Component {
 public:
  static constexpr float kDefaultSpeed = 1.4f;  // m/s, a walking pace

  const char* KindName() const override { return "PathMover"; }

  float speed = kDefaultSpeed;  // m/s; bad values are logged and replaced by the default
  bool moveToPath = false;
  bool reverse = false;
  int startPoint = 0;
  // Start walking the path when first enabled.
  bool moveOnStart = false;
  bool faceDirection = true;
  // Degrees per second the walker turns toward its heading; 0 turns at once.
  float turnSpeed = 0.f;

  Signal<> onPathEnd;
  // Path index of each waypoint reached while walking, the last one included.
  Signal<int> onWaypoint;

  void SetPath(WaypointPath* path);
  WaypointPath* path() const { return path_.get(); }

  // (Re)starts a walk with the current settings. Without a usable path it
  // logs and stays idle.
  void StartMove();
  // Ends the walk where it is, without onPathEnd.
  void Stop();
  void Pause();
  void Resume();

  PathMoverState state() const { return state_; }
  // Walking this frame: started, not paused, and the component live.
  bool isMoving() const { return state_ == PathMoverState::Moving && isActiveAndEnabled(); }
  // The path index walked toward.
  int targetPoint() const { return target_; }

  void Start() override;
  void Update() override;

 private:
  float SafeSpeed();
  void Face(const glm::vec3& delta, float dt);
  void Finish();

  Ref<WaypointPath> path_;
  PathMoverState state_ = PathMoverState::Idle;
  int target_ = 0;
  int step_ = 1;
  unsigned walk_ = 0;  // counts walks, so a listener that restarts one is noticed
  bool warnedSpeed_ = false;
};

}  // namespace engine
