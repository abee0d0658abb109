#pragma once

namespace engine {

// Easing curves for tweens: In starts slow, Out ends slow, InOut both.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce,
};

// The eased progress for t in 0..1 (clamped); 0 gives 0 and 1 gives 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
