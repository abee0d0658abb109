#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// Counts a number up on a text from startValue to targetValue over duration
// seconds of game time, with a coin sound while it counts.
class TextValueAnimator : public engine::Component {
 public:
  const char* KindName() const override { return "TextValueAnimator"; }

  engine::Ref<engine::Text> textField;
  int targetValue = 0;
  float duration = 1.f;
  float elapsedTime = 0.f;
  int startValue = 0;
  engine::Ref<engine::AudioSource> coinAD;

  void StartTextAnimation();
  void OnDisable() override;

 private:
  engine::Routine AnimateText();
  void Write(int value);

  engine::RoutineHandle counting_;
};

}  // namespace game
