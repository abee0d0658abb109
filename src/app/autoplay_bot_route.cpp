/*
 * Turns a world position into a distance along the centre line and back, and derives a speed
 * ceiling from the bends ahead. Track remembers its last answer and projects onto a window around
 * it, falling back to the whole line. The binary searches need samples in ascending distance.
 * Positions are flattened but samples are not, so offsets are horizontal only for a line at height
 * zero.
 */
#include "app/autoplay_bot_route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr float kBehind = 10.f;  // m searched back from the last answer
constexpr float kAhead = 30.f;   // m searched ahead of it
constexpr float kJump = 8.f;     // m off the line that counts as a jump

glm::vec3 Flat(const glm::vec3& p) { return {p.x, 0.f, p.z}; }

}  // namespace

void BotRouteTracker::SetLine(std::vector<scenes::LevelRoute::Sample> line) {
  line_ = std::move(line);
  // Forgets the old position, so the next Track searches the whole new line.
  tracking_ = false;
  last_ = 0.f;
}

// Needs `from` to be a valid index; `to` may lie past the end. On a tie the earlier segment wins.
float BotRouteTracker::Project(const glm::vec3& position, std::size_t from, std::size_t to) const {
  const glm::vec3 p = Flat(position);
  float best = std::numeric_limits<float>::max();
  float at = line_[from].distance;
  for (std::size_t k = from; k < to && k + 1 < line_.size(); ++k) {
    const glm::vec3 a = line_[k].position;
    const glm::vec3 ab = line_[k + 1].position - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the foot point on the segment, and a zero-length segment uses its start
    // instead of dividing by zero. With t = 0.4 on a segment from 20 m to 30 m the answer is 24 m.
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const glm::vec3 d = p - (a + ab * t);
    const float dist2 = glm::dot(d, d);
    if (dist2 < best) {
      best = dist2;
      at = line_[k].distance + (line_[k + 1].distance - line_[k].distance) * t;
    }
  }
  return at;
}

float BotRouteTracker::Track(const glm::vec3& position) {
  if (empty()) return 0.f;
  auto index = [&](float distance) {
    auto it = std::lower_bound(line_.begin(), line_.end(), distance,
                               [](const scenes::LevelRoute::Sample& s, float d) { return s.distance < d; });
    return static_cast<std::size_t>(std::distance(line_.begin(), it));
  };
  float at = 0.f;
  if (tracking_) {
    const std::size_t from = index(last_ - kBehind);
    // The search gives the first sample at or after the window's start, so one step back takes in
    // the segment that contains it. After 100 m, the window covers 90 m to 130 m.
    at = Project(position, from > 0 ? from - 1 : 0, index(last_ + kAhead) + 1);
  }
  if (!tracking_ || OffsetFrom(position, at) > kJump) at = Project(position, 0, line_.size());
  tracking_ = true;
  last_ = at;
  return at;
}

glm::vec3 BotRouteTracker::PointAt(float distance) const {
  if (empty()) return glm::vec3(0.f);
  if (distance <= 0.f) return line_.front().position;
  if (distance >= length()) {
    // Past the end: on along the last stretch.
    const glm::vec3 d = glm::normalize(line_.back().position - line_[line_.size() - 2].position);
    return line_.back().position + d * (distance - length());
  }
  auto it = std::lower_bound(line_.begin(), line_.end(), distance,
                             [](const scenes::LevelRoute::Sample& s, float d) { return s.distance < d; });
  const auto& b = *it;
  // A previous sample exists as long as the line's first distance is not above zero, since
  // `distance` is positive here.
  const auto& a = *(it - 1);
  const float span = b.distance - a.distance;
  const float t = span > 0.f ? (distance - a.distance) / span : 0.f;
  return glm::mix(a.position, b.position, t);
}

float BotRouteTracker::OffsetFrom(const glm::vec3& position, float distance) const {
  return glm::length(Flat(position) - PointAt(distance));
}

float BotRouteTracker::TurnSpeedLimit(float distance, float lateralGrip, float deceleration, float horizon) const {
  float limit = std::numeric_limits<float>::max();
  // The line is in order of distance: start at the first sample in reach, not at the line's start.
  const float from = distance - 2.f;
  const auto first = std::lower_bound(line_.begin(), line_.end(), from,
                                      [](const scenes::LevelRoute::Sample& s, float d) { return s.distance < d; });
  for (auto it = first; it != line_.end(); ++it) {
    const scenes::LevelRoute::Sample& s = *it;
    // Straight samples set no limit and would divide by zero below.
    if (s.curvature <= 0.f) continue;
    if (s.distance > distance + horizon) break;
    // Sideways acceleration is v^2 times curvature. Grip 2.6 and curvature 0.026 give 10 m/s in
    // the turn; 22 m before it, slowing at 1 m/s^2, 12 m/s is still allowed.
    const float turn = std::sqrt(lateralGrip / s.curvature);
    const float ahead = std::max(0.f, s.distance - distance);
    limit = std::min(limit, std::sqrt(turn * turn + 2.f * deceleration * ahead));
  }
  return limit;
}

}  // namespace app
