/*
 * Builds sprites whose rect lies within their texture. Create replaces unusable numbers with
 * defaults, cuts the rect and only then calls the constructor, which stores its arguments
 * unchecked.
 */
#include "platform/media/sprite.h"

#include "platform/core/log.h"
#include "platform/media/texture_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const PixelRect& rect, glm::vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const PixelRect& rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.f) pixelsPerUnit = 100.f;
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) pivot = {0.5f, 0.5f};
  if (!texture) {
    Log::Error("Sprite::Create: no texture; the sprite is empty");
    return std::make_shared<Sprite>(nullptr, PixelRect{}, pivot, pixelsPerUnit);
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  auto finite = [](float v) { return std::isfinite(v) ? v : 0.f; };
  PixelRect cut;
  cut.x = std::clamp(finite(rect.x), 0.f, w);
  cut.y = std::clamp(finite(rect.y), 0.f, h);
  // The right edge is cut, not the width: x -10 and width 30 on a 64 pixel texture give x 0 and
  // width 20. Using cut.x as the lower bound turns a negative width into 0.
  cut.width = std::clamp(finite(rect.xMax()), cut.x, w) - cut.x;
  cut.height = std::clamp(finite(rect.yMax()), cut.y, h) - cut.y;
  if (cut.x != rect.x || cut.y != rect.y || cut.width != rect.width || cut.height != rect.height)
    Log::Warning("Sprite::Create: the rect reaches outside texture '" + texture->name + "'; cut to it");
  auto sprite = std::make_shared<Sprite>(std::move(texture), cut, pivot, pixelsPerUnit);
  // The texture pointer was moved into the sprite, so the name must be read through it.
  sprite->name = sprite->texture()->name;
  return sprite;
}

}  // namespace engine
