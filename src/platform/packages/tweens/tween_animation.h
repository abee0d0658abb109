#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/packages/tweens/ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class GameObject;

enum class TweenEffect {
  Move,           // local position to endValue (by it with `relative`)
  Scale,          // local scale to endValue (by it with `relative`)
  PunchScale,     // local scale swings by `strength` and settles back
  Rotate,         // local rotation to endValue, Euler degrees (turns by it with `relative`)
  ShakePosition,  // local position jitters by up to `strength` metres and settles back
  ShakeRotation,  // local rotation jitters by up to `strength` degrees and settles back
  Fade,           // alpha of the target's CanvasGroup to endValue.x
};

enum class TweenLoopType { Restart, Yoyo };
enum class TweenState { Idle, Playing, Paused, Complete };

// One animation of a target's transform (or canvas group alpha), set up as
// scene data and started by id through Tweens or directly.
//
// The start values are taken from the target at the first play (or from
// `from`), and kept: Restart goes back to them, so a shake never drifts and
// a move plays the same way every time. Kill forgets them, so the next play
// starts from where the target is then. Shakes and punches ignore `ease`;
// their swing fades out linearly to exactly the start pose.
class TweenAnimation : public Component {
 public:
  const char* KindName() const override { return "TweenAnimation"; }

  std::string id;
  Ref<GameObject> target;  // null: this object
  TweenEffect effect = TweenEffect::Move;
  glm::vec3 endValue{0.f};
  bool relative = false;
  std::optional<glm::vec3> from;
  glm::vec3 strength{1.f};  // shakes and punches
  float vibrato = 10.f;     // swings over the whole tween, shakes and punches
  float duration = 1.f;     // seconds
  float delay = 0.f;        // seconds before the first loop, at each play from the start
  Ease ease = Ease::OutQuad;
  int loops = 1;            // -1 loops forever
  TweenLoopType loopType = TweenLoopType::Restart;
  bool autoplay = true;     // play when first enabled
  bool ignoreTimeScale = false;

  // When the last loop ends; not on Kill.
  Signal<> onComplete;

  // From the start, or on from a pause; a finished tween stays finished.
  void Play();
  // Back to the start values and from the start, delay included.
  void Restart();
  void Pause();
  // Stops where it is, without completing.
  void Kill();

  TweenState state() const { return state_; }
  bool isPlaying() const { return state_ == TweenState::Playing; }

  void Start() override;
  void Update() override;

 private:
  GameObject* Target() const;
  bool Capture();
  void Apply(float progress);
  void Finish();
  glm::vec3 Shake(float progress) const;
  float SafeDuration();

  TweenState state_ = TweenState::Idle;
  bool captured_ = false;
  glm::vec3 startVector_{0.f};
  glm::vec3 endVector_{0.f};
  glm::quat startRotation_{1.f, 0.f, 0.f, 0.f};
  glm::quat endRotation_{1.f, 0.f, 0.f, 0.f};
  float startAlpha_ = 1.f;
  float delayLeft_ = 0.f;
  float elapsed_ = 0.f;  // into the current loop
  int loopsDone_ = 0;
  std::uint64_t seed_ = 0;
  bool warnedDuration_ = false;
};

}  // namespace engine
