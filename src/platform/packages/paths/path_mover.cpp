/*
 * Moves an object along the points of a path by spending a distance budget, speed times frame
 * time, each frame. StartMove picks the first target index and the step direction, then Update
 * walks toward that target and raises onWaypoint for each point it reaches. When the target index
 * leaves the path, Finish goes idle and raises onPathEnd. Listeners run in the middle of Update,
 * so StartMove and Stop both bump `walk_` to let the loop notice that its walk was replaced.
 */
#include "platform/packages/paths/path_mover.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/paths/waypoint_path.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

bool PastEnd(int index, int count) { return index < 0 || index >= count; }

}  // namespace

void PathMover::SetPath(WaypointPath* path) { path_ = path; }

void PathMover::Start() {
  if (moveOnStart) StartMove();
}

void PathMover::StartMove() {
  WaypointPath* path = path_.get();
  const std::string who = "PathMover '" + gameObject().name + "'";
  if (!path) {
    Log::Warning(who + ": StartMove without a path; call SetPath first");
    state_ = PathMoverState::Idle;
    return;
  }
  const std::vector<glm::vec3> points = path->WorldPoints();
  const int count = static_cast<int>(points.size());
  if (count == 0) {
    Log::Warning(who + ": path '" + path->gameObject().name + "' has no waypoints");
    state_ = PathMoverState::Idle;
    return;
  }
  int start = startPoint;
  if (start < 0 || start >= count) {
    // A start index outside the path is moved to the nearest end: 9 on a path of 4 waypoints
    // becomes 3, and -2 becomes 0.
    start = std::clamp(start, 0, count - 1);
    Log::Warning(who + ": start waypoint " + std::to_string(startPoint) + " is outside the path's " +
                 std::to_string(count) + " waypoints; starting at " + std::to_string(start));
  }
  step_ = reverse ? -1 : 1;
  // Walking to the path makes the start waypoint a target, so onWaypoint reports it. When the
  // object is placed there instead, the start is not reported. If no waypoint follows it, the
  // target is already past the end and the next Update finishes the walk.
  if (moveToPath) {
    target_ = start;
  } else {
    transform().SetPosition(points[static_cast<std::size_t>(start)]);
    target_ = start + step_;
  }
  state_ = PathMoverState::Moving;
  ++walk_;
}

void PathMover::Stop() {
  state_ = PathMoverState::Idle;
  ++walk_;
}

void PathMover::Pause() {
  if (state_ == PathMoverState::Moving) state_ = PathMoverState::Paused;
}

void PathMover::Resume() {
  if (state_ == PathMoverState::Paused) state_ = PathMoverState::Moving;
}

// Runs every moving frame, so a new speed takes effect mid-walk. Zero is accepted and holds the
// mover in place while it stays Moving. The flag limits the warning to once per component.
float PathMover::SafeSpeed() {
  if (std::isfinite(speed) && speed >= 0.f) return speed;
  if (!warnedSpeed_) {
    Log::Warning("PathMover '" + gameObject().name + "': speed " + std::to_string(speed) +
                 " is not a usable speed; walking at " + std::to_string(kDefaultSpeed) + " m/s");
    warnedSpeed_ = true;
  }
  return kDefaultSpeed;
}

void PathMover::Update() {
  if (state_ != PathMoverState::Moving) return;
  WaypointPath* path = path_.get();
  if (!path) {
    Log::Warning("PathMover '" + gameObject().name + "': its path was destroyed mid-walk; stopping");
    Stop();
    return;
  }
  // The points are read again each frame, so the walk follows a path that moves. If the path
  // shrinks below the target index, the walk ends as if its end had been reached.
  const std::vector<glm::vec3> points = path->WorldPoints();
  const int count = static_cast<int>(points.size());
  const float dt = Time::deltaTime();
  float budget = SafeSpeed() * dt;
  glm::vec3 pos = transform().position();
  glm::vec3 heading{0.f};
  const unsigned walk = walk_;

  // Spend this frame's distance over as many waypoints as it reaches; the
  // bound keeps a path of coincident points from spinning here.
  for (int guard = 0; guard <= count; ++guard) {
    if (PastEnd(target_, count)) {
      transform().SetPosition(pos);
      Face(heading, dt);
      Finish();
      return;
    }
    const glm::vec3 to = points[static_cast<std::size_t>(target_)] - pos;
    const float dist = glm::length(to);
    // The small tolerance counts a waypoint as reached despite rounding. With 3 m to spend and
    // waypoints 2 m and then 4 m further on, the first is reached, and the last 1 m covers a
    // quarter of the next stretch.
    if (dist > budget + 1e-5f) {
      // The tolerance can leave the budget slightly below zero, which must not move the object
      // backwards.
      if (budget > 0.f) {
        pos += to * (budget / dist);
        heading = to;
      }
      break;
    }
    pos += to;
    if (dist > 0.f) heading = to;
    budget -= dist;
    const int reached = target_;
    // The target is advanced and the transform written before the listener runs, so it sees the
    // object at the waypoint. A listener that pauses here can later resume toward the next one.
    target_ += step_;
    transform().SetPosition(pos);
    Face(heading, dt);
    onWaypoint.Invoke(reached);
    // A listener may have stopped, paused or restarted the walk.
    if (walk_ != walk || state_ != PathMoverState::Moving) return;
  }
  transform().SetPosition(pos);
  Face(heading, dt);
}

void PathMover::Face(const glm::vec3& delta, float dt) {
  if (!faceDirection) return;
  const glm::vec3 flat(delta.x, 0.f, delta.z);
  if (glm::dot(flat, flat) < 1e-10f) return;
  const glm::quat want = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
  const glm::quat have = transform().rotation();
  // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
  // turn. The cap at 1 keeps rounding from making acos return NaN.
  const float cosHalf = std::min(1.f, std::abs(glm::dot(have, want)));
  const float angle = glm::degrees(2.f * std::acos(cosHalf));
  const float most = turnSpeed * dt;
  if (!(turnSpeed > 0.f) || !std::isfinite(turnSpeed) || angle <= most) {
    transform().SetRotation(want);
    return;
  }
  // At 180 degrees per second and a frame of 0.1 s, `most` is 18, so a 90 degree turn advances by
  // 18/90 = 0.2.
  transform().SetRotation(glm::slerp(have, want, most / angle));
}

void PathMover::Finish() {
  // Idle is set before the signal, so a listener that calls StartMove from onPathEnd keeps its new
  // walk.
  state_ = PathMoverState::Idle;
  onPathEnd.Invoke();
}

}  // namespace engine
