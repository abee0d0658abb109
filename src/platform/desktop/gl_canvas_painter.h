#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class RenderTexture;

class Engine;
class GameObject;
class GlTextCache;
class GlUiRenderer;
class Image;
class Text;
class Texture2D;

// Draws every active canvas, lowest sorting order first, each in hierarchy
// order (a parent under its children): images as coloured rects, simple
// icons, menu pictures or road signs picked from their sprite names, with
// their fill, tint and canvas-group alpha; an image with a picture made at
// run time draws that picture's pixels; texts with their colour runs, wrapped
// to their rects.
class GlCanvasPainter {
 public:
  enum class Icon { None, Circle, Ring, SteeringWheel, Triangle, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Pause, Cross, Pointer, Pedal, GearReverse, GearDrive, Camera, Drops };
  // The drawn shape for a sprite name; None draws the plain rect.
  static Icon IconFor(const std::string& sprite);

  void Paint(Engine& engine, GlUiRenderer& ui, GlTextCache& text);

  // The GL texture holding a render texture's last picture; 0 when it has none yet.
  std::function<unsigned(const RenderTexture&)> textureOf;

 private:
  void PaintObject(const GameObject& object, float scale);
  void PaintImage(const Image& image, float scale);
  void PaintText(const Text& text, float scale);
  // A steering wheel at centre `c`, turned by `angle` (radians anticlockwise).
  void PaintSteeringWheel(glm::vec2 c, float radius, float angle, glm::vec4 color);
  // The GL texture holding the pixels of `texture`, uploaded again after each Apply.
  unsigned TextureFor(const std::shared_ptr<Texture2D>& texture);
  // Frees the GL textures of pictures nothing holds any more.
  void DropUnusedTextures();

  struct Upload {
    std::weak_ptr<Texture2D> texture;
    unsigned id = 0;
    std::uint64_t applied = 0;
  };
  std::unordered_map<const Texture2D*, Upload> uploads_;

  GlUiRenderer* ui_ = nullptr;
  GlTextCache* text_ = nullptr;
  double clock_ = 0.0;  // real seconds, for what moves by itself
};

}  // namespace engine
