#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What the frame being drawn shows (the back buffer), saved as a PNG. Reading
// the pixels is part of the frame; encoding them takes several frames' time,
// so it is a separate step the window runs once its frames are done.
class Screenshot {
 public:
  // False with a message when the window has no size.
  bool Capture(glm::ivec2 size, std::string& error);
  bool captured() const { return !pixels_.empty(); }
  bool WritePng(const std::string& path, std::string& error);

 private:
  glm::ivec2 size_{0};
  std::vector<std::uint8_t> pixels_;  // RGBA rows, bottom row first as GL reads them
};

}  // namespace engine
