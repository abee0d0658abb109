#pragma once

#include "render/pictures/road_sign_style.h"

#include <glm/glm.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class SpriteCanvas;
struct SpriteArea;
}  // namespace engine

namespace game {

// Draws road signs out of the sprite canvas's triangles, in the colours road
// signs have whatever the image's colour: warnings as red-bordered white
// triangles with a black pictogram, turns as blue discs with a white bent
// arrow, information as blue boards with a white pictogram.
class RoadSignPainter {
 public:
  explicit RoadSignPainter(engine::SpriteCanvas& canvas) : canvas_(canvas) {}

  // Draws the sign into the area at the area's alpha.
  void Paint(const RoadSignStyle& style, const engine::SpriteArea& area);

 private:
  // The sign's box in a unit square: (0,0) its centre, y up, 1 = half its smaller side.
  glm::vec2 At(float x, float y) const { return centre_ + glm::vec2(x, y) * half_; }
  glm::vec2 At(glm::vec2 p) const { return At(p.x, p.y); }
  float Units(float u) const { return u * half_; }
  glm::vec4 Ink(glm::vec4 colour) const { return {glm::vec3(colour), colour.a * alpha_}; }

  // Shapes in sign units.
  void Disc(glm::vec2 centre, float radius, glm::vec4 colour, float inner = 0.f);
  void Arc(glm::vec2 centre, float radius, float inner, float from, float to, glm::vec4 colour);
  void Box(glm::vec2 min, glm::vec2 max, glm::vec4 colour);
  void RoundBox(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour);
  void Polygon(std::initializer_list<glm::vec2> convex, glm::vec4 colour);
  void Ellipse(glm::vec2 centre, glm::vec2 radii, float angle, glm::vec4 colour);
  // An upright equilateral triangle whose corner centres lie `inradius` from its centroid, rounded by `corner`.
  void RoundTriangle(glm::vec2 centroid, float inradius, float corner, glm::vec4 colour);
  // A stroke through the points with round joints and ends.
  void Stroke(const std::vector<glm::vec2>& points, float width, glm::vec4 colour);
  void Label(const std::string& text, glm::vec2 centre, float height, glm::vec4 colour);

  void PaintBody(RoadSignStyle::Shape shape);
  void PaintTurn(bool right);
  void PaintDangerousCurve();
  void PaintSlippery();
  void PaintAnimals();
  void PaintTunnel();
  void PaintBrakes();
  void PaintSlope(bool down);
  void PaintBridge();
  void PaintDestination();
  void PaintSpeedCamera();
  void PaintLowFuel();

  engine::SpriteCanvas& canvas_;
  glm::vec2 centre_{0.f};
  float half_ = 1.f;
  float alpha_ = 1.f;
};

}  // namespace game
