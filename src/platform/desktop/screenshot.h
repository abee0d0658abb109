#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Saves what the frame being drawn shows (the back buffer) as a PNG.
class Screenshot {
 public:
  static bool WritePng(const std::string& path, glm::ivec2 size, std::string& error);
};

}  // namespace engine
