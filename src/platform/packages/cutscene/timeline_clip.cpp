/*
 * Computes a clip's blend weight as the lower of two linear ramps, with `t` held between the
 * clip's ends.
 */
#include "platform/packages/cutscene/timeline_clip.h"

#include <algorithm>

namespace engine {

float TimelineClip::WeightAt(double t) const {
  t = std::clamp(t, start, end());
  double weight = 1.0;
  const double in = mixInDuration();
  const double out = mixOutDuration();
  if (in > 0.0 && t < start + in) weight = (t - start) / in;
  // Where the two ramps cross, the lower one wins. With start 10, duration 4, blend-in 2 and
  // blend-out 1, t=11 gives 0.5 and t=13.75 gives 0.25.
  if (out > 0.0 && t > end() - out) weight = std::min(weight, (end() - t) / out);
  return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

}  // namespace engine
