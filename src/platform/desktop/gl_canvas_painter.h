#pragma once

#include "platform/ui/sprite_canvas.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class RenderTexture;

class Engine;
class SpritePainters;
class GameObject;
class GlTextCache;
class GlUiRenderer;
class Image;
class Text;
class Texture2D;

// Draws every active canvas, lowest sorting order first, each in hierarchy
// order (a parent under its children): an image by the painter registered
// for its exact sprite name, else as a rect in its colour, with its fill,
// tint and canvas-group alpha; an image with a picture made at run time draws
// that picture's pixels; texts with their colour runs, wrapped to their rects.
class GlCanvasPainter : private SpriteCanvas {
 public:
  void Paint(Engine& engine, GlUiRenderer& ui, GlTextCache& text);

  // The game's pictures by sprite name; none means every image is a rect.
  const SpritePainters* sprites = nullptr;

  // The GL texture holding a render texture's last picture; 0 when it has none yet.
  std::function<unsigned(const RenderTexture&)> textureOf;

 private:
  void PaintObject(const GameObject& object, float scale);
  void PaintImage(const Image& image, float scale);
  void PaintText(const Text& text, float scale);
  // The sprite canvas the painters draw on: the UI renderer's shapes and the text cache.
  void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) override;
  void Frame(glm::vec2 min, glm::vec2 max, float width, glm::vec4 color) override;
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) override;
  void Circle(glm::vec2 centre, float radius, glm::vec4 color, float inner) override;
  void Caption(const std::string& text, glm::vec2 centre, int pixels, glm::vec4 color) override;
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
