#pragma once

// From window coordinates (what SDL reports: points, origin top-left, y down)
// to the UI's screen pixels (drawable pixels, origin bottom-left, y up). On a
// high-DPI display the drawable has more pixels than the window has points.

#include <glm/glm.hpp>

namespace engine {

inline glm::vec2 WindowToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const float sx = windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.f;
  const float sy = windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.f;
  return {windowPoint.x * sx, static_cast<float>(drawableSize.y) - windowPoint.y * sy};
}

// A touch reports 0..1 of the window, origin top-left.
inline glm::vec2 TouchToScreen(glm::vec2 normalized, glm::ivec2 drawableSize) {
  return {normalized.x * static_cast<float>(drawableSize.x), (1.f - normalized.y) * static_cast<float>(drawableSize.y)};
}

}  // namespace engine
