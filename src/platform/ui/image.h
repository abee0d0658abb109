#pragma once

#include "platform/ui/graphic.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class Sprite;
class RenderTexture;

enum class ImageType { Simple, Sliced, Tiled, Filled };

// How a Filled image reveals itself as fillAmount grows. fillOrigin says where
// the fill starts:
//   Horizontal  0 left, 1 right
//   Vertical    0 bottom, 1 top
//   Radial90    about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//   Radial180   about an edge's middle: 0 bottom, 1 left, 2 top, 3 right
//   Radial360   about the centre, starting towards: 0 bottom, 1 right, 2 top, 3 left
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite, by name, drawn in the rect; a gauge or a timer when Filled.
class Image : public Graphic {
 public:
  const char* KindName() const override { return "Image"; }

  std::string sprite;  // empty: a plain coloured rect
  // A picture made at run time (a camera's photo); drawn instead of the
  // named sprite while set.
  std::shared_ptr<Sprite> runtimeSprite;
  // A camera's picture shown in the rect (tinted by the colour) instead of the sprite.
  std::shared_ptr<RenderTexture> texture;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // wraps into the method's range
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number is refused with a warning.
  void SetFillAmount(float amount);

  // Whether a point of the rect, in 0..1 of its width and height from the
  // bottom-left, is drawn given the fill. Everything is drawn unless Filled.
  bool FillCovers(glm::vec2 uv) const;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
