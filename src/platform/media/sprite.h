#pragma once

#include "platform/media/pixel_rect.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class Texture2D;

// A rectangle of a texture drawn as an image, with its pivot in 0..1 of the rect.
class Sprite {
 public:
  // Never null. A missing texture gives an empty sprite; a rect reaching
  // outside the texture is cut to it; both are logged.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const PixelRect& rect,
                                        glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

  std::string name;

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const PixelRect& rect() const { return rect_; }
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  Sprite(std::shared_ptr<Texture2D> texture, const PixelRect& rect, glm::vec2 pivot, float pixelsPerUnit);

 private:
  std::shared_ptr<Texture2D> texture_;
  PixelRect rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
