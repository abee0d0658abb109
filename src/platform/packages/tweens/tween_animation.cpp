/*
 * Plays one effect on a target as a small state machine driven by Update. The first start captures
 * the target's pose; after that Update uses up the delay, adds the frame time to the current loop
 * and hands a linear 0..1 progress to Apply. Apply works out the pose from the captured start and
 * not from the target's present pose, so rounding errors do not pile up. Finish writes the closing
 * pose and then raises onComplete, while Kill drops the capture.
 */
#include "platform/packages/tweens/tween_animation.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// A repeatable value in -1..1 per knot of a shake.
float Noise(std::uint64_t seed, std::uint64_t knot, std::uint64_t axis) {
  std::uint64_t z = seed + knot * 0x9E3779B97F4A7C15ull + axis * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The shift leaves 24 bits, which a float holds exactly; dividing by 2^23 gives 0 to just under
  // 2, and taking 1 off centres it on zero.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.f;
}

glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

std::string Describe(const TweenAnimation& t) {
  return "TweenAnimation '" + t.id + "' on '" + t.gameObject().name + "'";
}

}  // namespace

// The raw handle tells a target that was never set, meaning this object, from one that was set and
// later destroyed. Testing get() alone would turn the tween onto its own object in the second
// case.
GameObject* TweenAnimation::Target() const {
  if (!target.RawHandle()) return &gameObject();
  return target.get();  // null once the target set is destroyed
}

// The Idle test leaves alone a tween that other code has already played, paused or finished.
void TweenAnimation::Start() {
  if (autoplay && state_ == TweenState::Idle) Play();
}

float TweenAnimation::SafeDuration() {
  if (std::isfinite(duration) && duration >= 0.f) return duration;
  if (!warnedDuration_) Log::Warning(Describe(*this) + ": duration is not a usable time; it completes at once");
  warnedDuration_ = true;
  return 0.f;
}

// On failure captured_ stays false, so Restart gives up before it changes any state and a later
// play tries again.
bool TweenAnimation::Capture() {
  GameObject* go = Target();
  if (!go) {
    Log::Warning(Describe(*this) + ": its target was destroyed");
    return false;
  }
  Transform& t = go->transform();
  // Depends on the instance id alone, so each replay repeats the same shake.
  seed_ = GetInstanceID() * 0x2545F4914F6CDD1Dull + 1;
  switch (effect) {
    case TweenEffect::Move:
    case TweenEffect::ShakePosition:
      startVector_ = from.value_or(t.localPosition);
      endVector_ = relative ? startVector_ + endValue : endValue;
      break;
    case TweenEffect::Scale:
    case TweenEffect::PunchScale:
      startVector_ = from.value_or(t.localScale);
      endVector_ = relative ? startVector_ + endValue : endValue;
      break;
    case TweenEffect::Rotate:
    case TweenEffect::ShakeRotation:
      startRotation_ = from ? FromEuler(*from) : t.localRotation;
      endRotation_ = FromEuler(endValue);  // a relative turn is applied from the start instead
      break;
    case TweenEffect::Fade: {
      const CanvasGroup* group = go->GetComponent<CanvasGroup>();
      if (!group) {
        Log::Warning(Describe(*this) + ": a fade needs a CanvasGroup on its target");
        return false;
      }
      startAlpha_ = from ? from->x : group->alpha;
      break;
    }
  }
  captured_ = true;
  return true;
}

// Resuming leaves elapsed_ and delayLeft_ as they were. A tween that is playing or complete is not
// touched; Kill brings it back to Idle, from where Play works again.
void TweenAnimation::Play() {
  if (state_ == TweenState::Paused) {
    state_ = TweenState::Playing;
    return;
  }
  if (state_ != TweenState::Idle) return;
  Restart();
}

void TweenAnimation::Restart() {
  if (!captured_ && !Capture()) return;
  delayLeft_ = std::isfinite(delay) && delay > 0.f ? delay : 0.f;
  elapsed_ = 0.f;
  loopsDone_ = 0;
  // Puts the target in its start pose at once, so that is what shows while the delay runs.
  Apply(0.f);
  state_ = TweenState::Playing;
}

void TweenAnimation::Pause() {
  if (state_ == TweenState::Playing) state_ = TweenState::Paused;
}

void TweenAnimation::Kill() {
  state_ = TweenState::Idle;
  captured_ = false;
}

void TweenAnimation::Update() {
  if (state_ != TweenState::Playing) return;
  if (!Target()) {
    Log::Warning(Describe(*this) + ": its target was destroyed; killing it");
    Kill();
    return;
  }
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (delayLeft_ > 0.f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.f) return;
    // The part of the frame beyond the delay counts towards the tween: with 0.05 s left and a
    // frame of 0.08 s, 0.03 s go into the first loop.
    dt = -delayLeft_;
    delayLeft_ = 0.f;
  }
  const float length = SafeDuration();
  // A zero length must not reach the loop below, which would never end, or the division after it.
  // With negative loops the tween stays Playing and holds its end pose.
  if (length <= 0.f) {
    if (loops >= 0) Finish();
    else Apply(1.f);
    return;
  }
  elapsed_ += dt;
  // A long frame can pass several loops: with length 0.5, three loops and elapsed_ at 1.2, two are
  // counted and 0.2 remains, so t is 0.4. A loops value of 0 ends after one pass, like 1.
  while (elapsed_ >= length) {
    ++loopsDone_;
    if (loops >= 0 && loopsDone_ >= loops) {
      Finish();
      return;
    }
    elapsed_ -= length;
  }
  const float t = elapsed_ / length;
  const bool backward = loopType == TweenLoopType::Yoyo && loopsDone_ % 2 == 1;
  Apply(backward ? 1.f - t : t);
}

void TweenAnimation::Finish() {
  // A yoyo with an even number of loops ends back at the start.
  const bool atStart = loopType == TweenLoopType::Yoyo && loops > 0 && loops % 2 == 0;
  Apply(atStart ? 0.f : 1.f);
  // Set before the signal, so a listener that calls Restart or Kill has the last word on the
  // state.
  state_ = TweenState::Complete;
  onComplete.Invoke();
}

glm::vec3 TweenAnimation::Shake(float progress) const {
  // Random knots joined by straight lines, the first at rest, under an
  // envelope that falls to zero at the end.
  const float knots = std::isfinite(vibrato) ? std::max(1.f, std::round(vibrato)) : 1.f;
  // With 10 knots, progress 0.25 gives s = 2.5: halfway between knots 2 and 3, scaled by the 0.75
  // left of the envelope.
  const float s = progress * knots;
  const float k = std::floor(s);
  const auto knot = [&](float index) {
    if (index <= 0.f) return glm::vec3(0.f);
    const auto i = static_cast<std::uint64_t>(index);
    return glm::vec3(Noise(seed_, i, 0), Noise(seed_, i, 1), Noise(seed_, i, 2));
  };
  return glm::mix(knot(k), knot(k + 1.f), s - k) * (1.f - progress);
}

void TweenAnimation::Apply(float progress) {
  GameObject* go = Target();
  if (!go || !captured_) return;
  Transform& t = go->transform();
  const float e = EaseValue(ease, progress);
  switch (effect) {
    case TweenEffect::Move: t.localPosition = glm::mix(startVector_, endVector_, e); break;
    case TweenEffect::Scale: t.localScale = glm::mix(startVector_, endVector_, e); break;
    case TweenEffect::PunchScale: {
      const float swings = std::isfinite(vibrato) ? std::max(1.f, vibrato) : 1.f;
      // With 10 swings the first peak comes at progress 0.025, at 0.975 of the strength; the
      // second factor brings the wave to zero at the end even when vibrato is not a whole number.
      const float wave = std::sin(glm::two_pi<float>() * swings * progress) * (1.f - progress);
      t.localScale = startVector_ + strength * wave;
      break;
    }
    case TweenEffect::Rotate:
      // Relative turns follow the Euler angles, so a turn by 360 spins once round.
      t.localRotation = relative ? startRotation_ * FromEuler(endValue * e) : glm::slerp(startRotation_, endRotation_, e);
      break;
    case TweenEffect::ShakePosition: t.localPosition = startVector_ + Shake(progress) * strength; break;
    case TweenEffect::ShakeRotation: t.localRotation = startRotation_ * FromEuler(Shake(progress) * strength); break;
    // endValue.x is the alpha to reach, whatever `relative` says. The clamp is needed because the
    // Back curves leave 0..1, and the group is looked up each time since it may be gone since the
    // capture.
    case TweenEffect::Fade:
      if (CanvasGroup* group = go->GetComponent<CanvasGroup>())
        group->alpha = std::clamp(startAlpha_ + (endValue.x - startAlpha_) * e, 0.f, 1.f);
      break;
  }
}

}  // namespace engine
