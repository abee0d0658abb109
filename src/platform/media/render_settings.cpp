/*
 * Computes how clear a surface stays at a distance, and finds the settings through the current
 * media context.
 */
#include "platform/media/render_settings.h"

#include "platform/media/media_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RenderSettings::FogFactor(float distance) const {
  if (!fog || !std::isfinite(distance)) return 1.f;
  const float d = std::max(0.f, distance);
  float f = 1.f;
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // From 0 to 300, a distance of 75 gives 0.75. Without a positive span the fog is a hard edge
      // at the end distance.
      f = span > 0.f ? (fogEndDistance - d) / span : (d >= fogEndDistance ? 0.f : 1.f);
      break;
    }
    case FogMode::Exponential: f = std::exp(-fogDensity * d); break;
    case FogMode::ExponentialSquared: f = std::exp(-(fogDensity * d) * (fogDensity * d)); break;
  }
  return std::clamp(f, 0.f, 1.f);
}

RenderSettings& RenderSettings::Current() { return MediaContext::Current().renderSettings; }

}  // namespace engine
