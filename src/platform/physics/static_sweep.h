#pragma once

#include "platform/physics/bounds.h"

#include <glm/glm.hpp>

#include <span>

namespace engine {

// Moves the solid boxes of one body through the static solid boxes of the
// world for one step, so a vehicle stops at walls and kerbs and slides along them.
// Not a general solver: statics never move, bodies never push each other.
//
// 0. Only the statics within a quarter metre of the body's path this step
//    take part (Reach): the caller finds them and hands them in, in an order
//    of its own that does not depend on how it found them.
// 1. Sweep: the boxes travel along the step's motion until the first static
//    box they would enter (a ray against the static box grown by the moving
//    box), stop a skin short of it, lose the velocity and the rest of the
//    motion into its face, and carry on with what is left (a few rounds).
//    A box already overlapping a static one at the start is left to step 2.
//    Sweeping is what keeps a fast body from passing through a thin wall.
// 2. Push-out: a box still overlapping a static one (it started inside, or a
//    turn made its axis-aligned box grow) is pushed out along the axis of
//    least penetration and loses its velocity into that face. When that axis
//    is one the body is frozen on, a static the box's centre stands over (a
//    floor under a body held at its height) is left alone; any other (a kerb
//    lower than the body) pushes it out along the shallowest free axis, so a
//    body held at its height never sinks through a low static.
class StaticSweep {
 public:
  // Gap kept between a body stopped by a sweep and the face it stopped at.
  static constexpr float kSkin = 1e-3f;

  // How far beyond its motion a body looks for statics: room for the skin
  // and for a push-out of ordinary depth.
  static constexpr float kLookAround = 0.25f;

  // The box holding every static the boxes can meet moving by motion.
  static Bounds Reach(std::span<const Bounds> boxes, const glm::vec3& motion);

  struct Result {
    glm::vec3 offset{0.f};    // how far the body moved
    glm::vec3 velocity{0.f};  // the velocity left after its contacts
    glm::vec3 contact{0.f};   // outward normal of the last face it met; zero if none
    int contactIndex = -1;    // which of the statics that face belongs to; -1 if none
  };
  static Result Move(std::span<const Bounds> boxes, std::span<const Bounds> statics, const glm::vec3& motion,
                     const glm::vec3& velocity, const glm::bvec3& frozen);

 private:
  static void PushOut(std::span<const Bounds> boxes, std::span<const Bounds> statics, const glm::bvec3& frozen,
                      Result& r);
};

}  // namespace engine
