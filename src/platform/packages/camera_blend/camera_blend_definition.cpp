/*
 * Turns the seconds spent in a blend into the incoming camera's share of the picture.
 */
#include "platform/packages/camera_blend/camera_blend_definition.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CameraBlendDefinition::Weight(float elapsed) const {
  if (IsCut() || !std::isfinite(time)) return 1.f;
  const float t = std::clamp(std::isfinite(elapsed) ? elapsed / time : 1.f, 0.f, 1.f);
  if (curve == BlendCurve::Linear) return t;
  // With time 2 and elapsed 0.5, t is 0.25 and the weight 0.15625.
  return t * t * (3.f - 2.f * t);  // smooth start and stop
}

}  // namespace engine
