#pragma once

// One car or van of the level's traffic and how its driver drives: along
// its lane at its own cruising speed, slower in bends, keeping a safe gap to
// whatever is ahead (the car in front, the bus, a red light's stop line, a
// closed railway, someone on the road). The gap rule is the usual car
// following one: the driver wants at least `standstillGap` plus
// `headway` seconds of travel between bumpers, and closes in on something
// slower only as fast as it can still brake for it.

#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <cstddef>

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class TrafficVehicle {
 public:
  enum class Kind { Car, Van };
  enum class State { Away, Driving, Following, Stopping, Waiting, Contact };
  // What the nearest thing ahead is, for the state a player would read.
  enum class Ahead { Nothing, Vehicle, Bus, Light, Railway, Person };

  static constexpr float kStandstillGap = 2.5f;  // m bumper to bumper when stopped
  static constexpr float kHeadway = 1.4f;        // s
  static constexpr float kAcceleration = 1.6f;   // m/s^2
  static constexpr float kComfortBrake = 2.5f;   // m/s^2
  static constexpr float kHardestBrake = 8.f;    // m/s^2
  static constexpr float kBendGrip = 2.2f;       // m/s^2 sideways in bends

  Kind kind = Kind::Car;
  State state = State::Away;
  int direction = 1;        // +1 the way the route runs, -1 against it
  float distance = 0.f;     // of its centre along the centre line
  float side = 0.f;         // of its centre, right of the centre line
  float laneSide = 3.f;     // where its lane runs (signed like side)
  float speed = 0.f;        // m/s, forwards
  float cruise = 12.f;      // m/s it likes
  float length = 4.2f;
  float width = 1.8f;
  float awayFor = 0.f;      // s until it comes in again (Away)
  float contactLeft = 0.f;  // s it stays put after touching the bus
  engine::Ref<engine::GameObject> body;
  glm::vec3 shownFacing{0.f};  // the way its body was last turned
  std::size_t roadHint = 0;     // the road segment it was last found on

  float front() const { return distance + static_cast<float>(direction) * length * 0.5f; }
  float rear() const { return distance - static_cast<float>(direction) * length * 0.5f; }
  bool onRoad() const { return state != State::Away; }

  // The speed after `dt` seconds towards `wanted`, with `gap` metres free
  // ahead to something moving at `aheadSpeed` along the same way.
  static float NextSpeed(float speed, float wanted, float gap, float aheadSpeed, float dt);
  // The fastest a bend of this curvature is taken at.
  static float BendSpeed(float curvature);
};

const char* TrafficVehicleStateName(TrafficVehicle::State state);

}  // namespace game
