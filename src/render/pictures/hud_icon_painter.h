#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {
class SpriteCanvas;
struct SpriteArea;
}  // namespace engine

namespace game {

// The driving screen's pictures: the on-screen wheel, steering arrows,
// pedals, gears, the HUD buttons' icons, the compass pointer and the rain on
// the glass, drawn from the sprite canvas's shapes in the image's colour.
class HudIconPainter {
 public:
  enum class Icon {
    SteeringWheel, SteerLeft, SteerRight, Pedal, GearReverse, GearDrive, Camera, Drops, Pointer,
    Pause, Play, Close, Radio, Horn, EngineStart, ControlWheel, ControlButtons, ControlTilt, DoorOpen, DoorClose,
    Ring, Dot, RoundButton,
  };

  explicit HudIconPainter(engine::SpriteCanvas& canvas) : canvas_(canvas) {}

  void Paint(Icon icon, const engine::SpriteArea& area);

  // Every HUD sprite name, exactly as the scenes write it, with its icon.
  static const std::vector<std::pair<std::string, Icon>>& Names();

 private:
  glm::vec2 At(float x, float y) const { return centre_ + glm::vec2(x, y) * radius_; }
  void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
  void Arrow(glm::vec2 tip, glm::vec2 direction, float size, glm::vec4 color);
  // A round button face for an icon: a dark disc with a light rim.
  void Face(glm::vec4 color);

  void PaintSteeringWheel(glm::vec2 c, float radius, float angle, glm::vec4 color);
  void PaintPedal(glm::vec4 color);
  void PaintDrops(const engine::SpriteArea& area);
  void PaintPointer(float angle, glm::vec4 color);
  void PaintRadio(glm::vec4 color);
  void PaintHorn(glm::vec4 color);
  void PaintEngineStart(glm::vec4 color);
  void PaintControlButtons(glm::vec4 color);
  void PaintControlTilt(glm::vec4 color);
  void PaintDoor(bool open, glm::vec4 color);
  void PaintRoundButton(glm::vec4 color);

  engine::SpriteCanvas& canvas_;
  glm::vec2 min_{0.f}, max_{0.f}, centre_{0.f};
  float radius_ = 1.f;
};

}  // namespace game
