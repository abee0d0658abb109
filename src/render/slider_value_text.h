#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// Shows a slider's value as a whole percentage of its range ("80%") in a
// text, whether the player or the game moved it; written only on a change.
class SliderValueText : public engine::Component {
 public:
  const char* KindName() const override { return "SliderValueText"; }

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;

  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace game
