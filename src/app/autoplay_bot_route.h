#pragma once

#include "scenes/level_route.h"

#include <glm/glm.hpp>

#include <vector>

namespace app {

// The bot's hold on a level's centre line: where along it a point is (kept
// from tick to tick, so a road that doubles back never confuses it), the
// point some way further on, and how fast the turns ahead may be taken.
class BotRouteTracker {
 public:
  void SetLine(std::vector<scenes::LevelRoute::Sample> line);
  bool empty() const { return line_.size() < 2; }
  float length() const { return empty() ? 0.f : line_.back().distance; }

  // Distance along the line of the point nearest to `position`, searched
  // near the last answer; anywhere on the line after a jump (the bus parked
  // at a fuel pump) or on the first call.
  float Track(const glm::vec3& position);
  glm::vec3 PointAt(float distance) const;
  // How far `position` is from the line at `distance`.
  float OffsetFrom(const glm::vec3& position, float distance) const;

  // The fastest speed (m/s) at `distance` that still lets the bus slow down,
  // at `deceleration`, to the turn speed of every turn within `horizon` metres.
  float TurnSpeedLimit(float distance, float lateralGrip, float deceleration, float horizon) const;

 private:
  float Project(const glm::vec3& position, std::size_t from, std::size_t to) const;

  std::vector<scenes::LevelRoute::Sample> line_;
  float last_ = 0.f;
  bool tracking_ = false;
};

}  // namespace app
