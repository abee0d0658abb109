#pragma once

#include "platform/desktop/gl_shader.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Draws 2D shapes and textured quads over the frame in screen pixels (origin
// bottom-left, y up), batched until the texture changes.
class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  bool Init(std::string& error);
  void Begin(glm::ivec2 screen);
  void End();

  void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
  void Frame(glm::vec2 min, glm::vec2 max, float width, glm::vec4 color);
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
  // A disc, or a ring when inner > 0.
  void Circle(glm::vec2 center, float radius, glm::vec4 color, float inner = 0.f);
  void Textured(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin = {0.f, 0.f},
                glm::vec2 uvMax = {1.f, 1.f});

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  void UseTexture(unsigned texture);
  void Flush();

  GlShader shader_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned white_ = 0;
  unsigned texture_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
