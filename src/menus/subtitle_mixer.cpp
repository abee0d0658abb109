/*
 * Folds a frame's inputs into one text, colour and opacity and writes them to the bound element; a
 * binding that is no text is left alone.
 */
#include "menus/subtitle_mixer.h"

#include "menus/subtitle_data_playable.h"
#include "platform/ui/text.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>

namespace game {

void SubtitleMixer::ProcessFrame(const std::vector<engine::MixerInput>& inputs, engine::Object* binding) {
  auto* element = dynamic_cast<engine::Text*>(binding);
  if (!element) return;
  std::string text;
  glm::vec3 rgb{0.f};
  float alpha = 0.f;
  for (const engine::MixerInput& input : inputs) {
    const auto* clip = dynamic_cast<const SubtitleDataPlayable*>(input.behaviour);
    // Negated so that a NaN weight is skipped too.
    if (!input.valid() || !clip || !input.playing || !(input.weight > 0.f)) continue;
    if (input.weight > 0.5f) {
      text = clip->text;
      rgb = glm::vec3(clip->color);
    }
    // Weight 0.75 adds half the clip's alpha, 0.4 adds nothing.
    alpha += (std::max(input.weight, 0.5f) - 0.5f) * 2.f * clip->color.a;
  }
  element->text = text;
  // Overlapping held clips could add up past opaque.
  element->color = glm::vec4(rgb, std::clamp(alpha, 0.f, 1.f));
}

}  // namespace game
