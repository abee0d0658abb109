#pragma once

// Someone out for a walk on the pavement: up and down a stretch of it, and
// now and then over the road at a crossing, only while the lights there hold
// the cars at red. Pedestrians are not passengers: they never board, they
// carry no collider, and the passengers' queueing never sees them.

#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace engine {
class GameObject;
}

namespace game {

class TrafficPedestrian {
 public:
  enum class State { Walking, Waiting, Crossing };

  State state = State::Walking;
  float distance = 0.f;  // along the centre line
  float side = 7.f;      // right of the centre line; negative on the left pavement
  int heading = 1;       // +1 the way the route runs, -1 against it
  float speed = 1.3f;    // m/s when walking
  float from = 0.f;      // the stretch of pavement walked
  float to = 0.f;
  int crossing = -1;     // the crossing it is heading for, -1 none
  float crossTo = 0.f;   // the side it crosses to
  engine::Ref<engine::GameObject> body;
  glm::vec3 shownFacing{0.f};  // the way its body was last turned
  std::size_t roadHint = 0;     // the road segment it was last found on

  float currentSpeed() const { return state == State::Waiting ? 0.f : speed; }
};

const char* TrafficPedestrianStateName(TrafficPedestrian::State state);

}  // namespace game
