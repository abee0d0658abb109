#pragma once

namespace engine {

// A rectangle in pixels, origin at the bottom-left corner: a camera's area on
// screen, a read from a render target, a sprite's area of its texture.
struct PixelRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(float px, float py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
};

}  // namespace engine
