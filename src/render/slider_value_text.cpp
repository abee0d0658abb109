/*
 * Turns the slider's normalized value into a rounded percentage late in the frame and rewrites the
 * text when that number changes.
 */
#include "render/slider_value_text.h"

#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <cmath>
#include <string>

namespace game {

void SliderValueText::LateUpdate() {
  if (!slider || !text) return;
  const int percent = static_cast<int>(std::lround(slider->normalizedValue() * 100.f));
  // shown_ starts at -1, which no value from 0 to 100 matches, so the first pass writes even "0%".
  if (percent == shown_) return;
  shown_ = percent;
  text->text = std::to_string(percent) + "%";
}

}  // namespace game
