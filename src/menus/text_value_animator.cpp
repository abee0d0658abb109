#include "menus/text_value_animator.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void TextValueAnimator::StartTextAnimation() {
  // A second start counts again from the start value, in one routine.
  StopRoutine(counting_);
  elapsedTime = 0.f;
  counting_ = StartRoutine(AnimateText());
  if (coinAD) coinAD->Play();
}

engine::Routine TextValueAnimator::AnimateText() {
  while (elapsedTime < duration) {
    const float t = std::clamp(elapsedTime / duration, 0.f, 1.f);
    // Between the two ends, so the cast (truncating towards zero) always fits.
    const double value = startValue + (static_cast<double>(targetValue) - startValue) * t;
    Write(static_cast<int>(value));
    co_await engine::NextFrame();
    elapsedTime += engine::Time::deltaTime();
  }
  Write(targetValue);
  if (coinAD) coinAD->Stop();
}

void TextValueAnimator::OnDisable() {
  // Hidden mid-count: the routine ends with its object, and the coin sound with it.
  engine::Engine* e = engine::Engine::Current();
  if (coinAD && e && e->routines.IsRunning(counting_)) coinAD->Stop();
}

void TextValueAnimator::Write(int value) {
  if (textField) textField->text = std::to_string(value);
}

}  // namespace game
