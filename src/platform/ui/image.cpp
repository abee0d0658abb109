/*
 * Decides which points of an image a partial fill leaves drawn. Horizontal and vertical fills take
 * one comparison; radial fills pick a centre, a start direction and a full sweep, then compare the
 * point's angle from the start with the filled share of that sweep.
 */
#include "platform/ui/image.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kInvSqrt2 = 0.70710678f;

glm::vec2 TurnLeft(glm::vec2 v) { return {-v.y, v.x}; }
glm::vec2 TurnRight(glm::vec2 v) { return {v.y, -v.x}; }
glm::vec2 TurnLeft45(glm::vec2 v) { return glm::vec2(v.x - v.y, v.x + v.y) * kInvSqrt2; }
glm::vec2 TurnRight45(glm::vec2 v) { return glm::vec2(v.x + v.y, v.y - v.x) * kInvSqrt2; }

// Angle swept from `start` to `v` in the fill's direction, in [0, 2pi).
float SweptAngle(glm::vec2 start, glm::vec2 v, bool clockwise) {
  // atan2 of the cross and dot products gives the signed angle, positive counter-clockwise,
  // without normalising either vector.
  const float counterClockwise = std::atan2(start.x * v.y - start.y * v.x, glm::dot(start, v));
  float a = clockwise ? -counterClockwise : counterClockwise;
  if (a < 0.f) a += 2.f * std::numbers::pi_v<float>;
  return a;
}
}  // namespace

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::Warning("Image '" + gameObject().name + "': fill amount is not a number; keeping " +
                 std::to_string(fillAmount_));
    return;
  }
  fillAmount_ = glm::clamp(amount, 0.f, 1.f);
}

bool Image::FillCovers(glm::vec2 uv) const {
  if (type != ImageType::Filled || fillAmount_ >= 1.f) return true;
  if (fillAmount_ <= 0.f) return false;
  // The remainder keeps the sign in C++, so -1 % 4 is -1; adding 4 and taking it again gives 3.
  const int origin = ((fillOrigin % 4) + 4) % 4;
  const float pi = std::numbers::pi_v<float>;
  glm::vec2 centre{0.5f};
  glm::vec2 start{0.f, -1.f};
  float sweep = 2.f * pi;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return (origin % 2 == 1) ? uv.x >= 1.f - fillAmount_ : uv.x <= fillAmount_;
    case FillMethod::Vertical:
      return (origin % 2 == 1) ? uv.y >= 1.f - fillAmount_ : uv.y <= fillAmount_;
    case FillMethod::Radial90: {
      static constexpr glm::vec2 kCorners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
      centre = kCorners[origin];
      const glm::vec2 inwards = glm::normalize(glm::vec2(0.5f) - centre);
      // From the bottom-left corner, a clockwise fill starts straight up along the left edge and
      // turns 90 degrees to the bottom edge.
      start = fillClockwise ? TurnLeft45(inwards) : TurnRight45(inwards);
      sweep = 0.5f * pi;
      break;
    }
    case FillMethod::Radial180: {
      static constexpr glm::vec2 kEdges[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
      centre = kEdges[origin];
      const glm::vec2 inwards = glm::normalize(glm::vec2(0.5f) - centre);
      start = fillClockwise ? TurnLeft(inwards) : TurnRight(inwards);
      sweep = pi;
      break;
    }
    case FillMethod::Radial360: {
      static constexpr glm::vec2 kStarts[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
      start = kStarts[origin];
      break;
    }
  }
  const glm::vec2 v = uv - centre;
  // The centre itself has no angle, so it counts as covered.
  if (glm::dot(v, v) < 1e-12f) return true;
  // A clockwise Radial360 from the bottom at 0.25 covers 90 degrees, from the bottom to the left.
  // The small tolerance keeps points on the fill's edge from dropping out through rounding.
  return SweptAngle(start, v, fillClockwise) <= fillAmount_ * sweep + 1e-5f;
}

}  // namespace engine
