/*
 * Copies the finished back buffer into memory and later encodes that copy as a PNG, so Capture has
 * to succeed before WritePng and has to run before the buffers are swapped.
 */
#include "platform/desktop/screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::Capture(glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "nothing to capture: the window has no size";
    return false;
  }
  size_ = size;
  // Four bytes per pixel; widening to size_t first keeps the product from overflowing int.
  pixels_.assign(static_cast<std::size_t>(size.x) * 4 * static_cast<std::size_t>(size.y), 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, matching the stride of width * 4 that WritePng passes on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  return true;
}

bool Screenshot::WritePng(const std::string& path, std::string& error) {
  if (!captured()) {
    error = "no frame was captured for '" + path + "'";
    return false;
  }
  for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;  // the window is opaque
  // GL rows run bottom-up, PNG rows top-down.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), size_.x, size_.y, 4, pixels_.data(), size_.x * 4);
  if (!ok) {
    error = "cannot write the screenshot to '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine
