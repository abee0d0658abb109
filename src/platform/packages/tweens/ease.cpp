/*
 * Maps linear progress to eased progress through one closed formula per curve, with the input
 * bounded first so that no formula sees a value outside 0..1.
 */
#include "platform/packages/tweens/ease.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;  // overshoot of the Back curves, about 10%

// Four parabolas of equal steepness, the first three meeting the next at 1: t = 1/2.75 gives
// 7.5625 * t * t = 1, and the second then dips to 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // clamp would let NaN through; NaN and both infinities count as finished.
  if (!std::isfinite(t)) return 1.f;
  t = std::clamp(t, 0.f, 1.f);
  const float pi = glm::pi<float>();
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * pi / 2.f);
    case Ease::OutSine: return std::sin(t * pi / 2.f);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * pi);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
    // Runs below 0 early on: t = 0.5 gives about -0.088, so callers must accept values outside
    // 0..1.
    case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + u * u * ((kBack + 1.f) * u + kBack);
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

}  // namespace engine
