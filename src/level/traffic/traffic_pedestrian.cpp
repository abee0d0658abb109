/*
 * Turns a pedestrian's state into a lower-case word, with "?" for a value outside the enum.
 */
#include "level/traffic/traffic_pedestrian.h"

namespace game {

const char* TrafficPedestrianStateName(TrafficPedestrian::State state) {
  switch (state) {
    case TrafficPedestrian::State::Walking: return "walking";
    case TrafficPedestrian::State::Waiting: return "waiting";
    case TrafficPedestrian::State::Crossing: return "crossing";
  }
  return "?";
}

}  // namespace game
