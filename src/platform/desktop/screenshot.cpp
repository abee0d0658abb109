#include "platform/desktop/screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace engine {

bool Screenshot::WritePng(const std::string& path, glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "nothing to capture: the window has no size";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  // GL rows run bottom-up, PNG rows top-down.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), static_cast<int>(row));
  if (!ok) {
    error = "cannot write the screenshot to '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine
