#include "state/ui_fader.h"

#include "platform/core/time.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// The progress one frame adds. A duration that is not a positive number ends
// the fade at once rather than never.
float FrameProgress(float duration) {
  if (!(duration > 0.f) || !std::isfinite(duration)) return 1.f;
  return engine::Time::deltaTime() / duration;
}

// A start delay that is not a non-negative number would never end.
float SafeDelay(float delay) { return std::isfinite(delay) && delay > 0.f ? delay : 0.f; }
}  // namespace

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
  if (!img) return;
  if (fadeDir == FADE::FadeOut)
    StartRoutine(FadeRoutine(0.f, 1.f, fadeDuration, StartDelay, false));
  else if (fadeDir == FADE::FadeIn)
    StartRoutine(FadeRoutine(1.f, 0.f, fadeDuration, StartDelay, true));
}

void UIFader::FadeInOut(float fadeDuration, float StartDelay) {
  if (!img) return;
  StartRoutine(FadeInOutRoutine(fadeDuration, StartDelay));
}

engine::Routine UIFader::FadeRoutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish) {
  co_await engine::WaitForSeconds(SafeDelay(StartDelay));
  float t = 0.f;
  const glm::vec4 colour = img ? img->color : glm::vec4(0.f, 0.f, 0.f, 1.f);
  SetImageEnabled(true);
  SetAlpha(colour, From);
  while (t < 1.f) {
    SetAlpha(colour, From + std::clamp(t, 0.f, 1.f) * (To - From));
    t += FrameProgress(Duration);
    co_await engine::NextFrame();
  }
  SetAlpha(colour, To);
  SetImageEnabled(!DisableOnFinish);
}

engine::Routine UIFader::FadeInOutRoutine(float Duration, float StartDelay) {
  const float From = 0.f;
  const float To = 1.f;
  co_await engine::WaitForSeconds(SafeDelay(StartDelay));
  float t = 0.f;
  const glm::vec4 colour = img ? img->color : glm::vec4(0.f, 0.f, 0.f, 1.f);
  SetImageEnabled(true);
  SetAlpha(colour, From);
  while (t < 1.f) {
    SetAlpha(colour, From + std::clamp(t, 0.f, 1.f) * (To - From));
    t += FrameProgress(Duration);
    co_await engine::NextFrame();
  }
  // The opaque moment; the second half's first frame shows To in this frame.
  OnComplete.Invoke();
  float t2 = 0.f;
  while (t2 < 1.f) {
    SetAlpha(colour, To + std::clamp(t2, 0.f, 1.f) * (From - To));
    t2 += FrameProgress(Duration);
    co_await engine::NextFrame();
  }
  SetAlpha(colour, From);
  SetImageEnabled(false);
}

void UIFader::SetAlpha(const glm::vec4& colour, float alpha) {
  if (img) img->color = glm::vec4(colour.r, colour.g, colour.b, alpha);
}

void UIFader::SetImageEnabled(bool enabled) {
  if (img) img->SetEnabled(enabled);
}

}  // namespace game
