#include "menus/loading_bar_rule.h"

#include <algorithm>
#include <cmath>

namespace game {

float LoadingBarStep(float fill, float progress, float deltaTime, float rate) {
  const float blend = std::clamp(deltaTime * rate, 0.f, 1.f);
  // A NaN rate or frame time would freeze the bar for good; such a frame moves nothing.
  if (!std::isfinite(blend)) return fill;
  return fill + (progress + 0.11111111f - fill) * blend;
}

}  // namespace game
