#pragma once

#include "render/pictures/menu_icon_style.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class SpriteCanvas;
struct SpriteArea;
}  // namespace engine

namespace game {

// Draws the menus' pictures (faces, flags, level tiles, weather tiles, coins,
// locks, the spin wheel, prizes, buses, rounded buttons and backdrops) out of
// the sprite canvas's rects, circles and triangles, so a sprite name reads as
// what it shows without any picture files.
class MenuIconPainter {
 public:
  explicit MenuIconPainter(engine::SpriteCanvas& canvas) : canvas_(canvas) {}

  // Draws the picture into the area. Many-coloured pictures are shaded by
  // the area's tint alone; one-coloured ones take its colour.
  void Paint(const MenuIconStyle& style, const engine::SpriteArea& area);

 private:
  // The canvas box of the current picture, in a unit square: (0,0) its centre,
  // y up, 1 = half its smaller side.
  glm::vec2 At(float x, float y) const;
  glm::vec2 Turned(float x, float y) const;  // the same, turned with the object
  float Units(float u) const { return u * half_; }
  glm::vec4 Shade(glm::vec4 palette) const;

  void RoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
  void HalfDisc(glm::vec2 centre, float radius, glm::vec4 color, bool top = true);
  void Arc(glm::vec2 centre, float radius, float inner, float from, float to, glm::vec4 color, bool turned = false);
  void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
  void Star(glm::vec2 centre, float radius, glm::vec4 color);
  void Gradient(glm::vec2 min, glm::vec2 max, glm::vec4 top, glm::vec4 bottom);
  void Caption(const std::string& text, glm::vec2 centre, float height, glm::vec4 color);

  void PaintButton(glm::vec4 color);
  void PaintPanel(glm::vec4 color);
  void PaintBackdrop(int kind);
  void PaintCountryside();
  void PaintHighlight(glm::vec4 color);
  void PaintGlow(glm::vec4 color);
  void PaintAvatar(int index);
  void PaintFlag(int country);
  void PaintLevel(int variant);
  void PaintWeather(int kind);
  void PaintWeatherSymbol(int kind, glm::vec2 centre, float size, glm::vec4 sky);
  void PaintCloud(glm::vec2 centre, float size, glm::vec4 color);
  void PaintCoin(glm::vec2 centre, float radius);
  void PaintLock(glm::vec2 centre, float size);
  void PaintWheel(bool rim);
  void PaintPin();
  void PaintPrize(int kind);
  void PaintBus(glm::vec4 paint);
  void PaintSteering(int kind, glm::vec4 color);

  engine::SpriteCanvas& canvas_;
  glm::vec2 min_{0.f}, max_{0.f}, centre_{0.f};
  float half_ = 1.f;
  float angle_ = 0.f;  // the object's turn about the screen's axis, radians
  glm::vec4 tint_{1.f};
  float alpha_ = 1.f;
};

}  // namespace game
