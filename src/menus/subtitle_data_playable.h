#pragma once

#include "platform/packages/cutscene/timeline_clip.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// One subtitle clip's data: the line and its colour.
class SubtitleDataPlayable : public engine::PlayableBehaviour {
 public:
  std::string text = "A Subtitle";
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
};

}  // namespace game
