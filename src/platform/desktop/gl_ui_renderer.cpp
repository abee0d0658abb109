/*
 * Collects coloured, textured triangles in screen pixels and sends them to the default framebuffer
 * in batches. Shapes are reduced to triangles in one vertex list; UseTexture flushes that list
 * when the texture changes, so drawing order is kept. Plain shapes sample a white 1x1 texture,
 * which lets them share the shader and often the batch with textured quads. Init comes first, then
 * each frame calls Begin, the shapes and End, without which the last batch is not drawn.
 */
#include "platform/desktop/gl_ui_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

GlUiRenderer::~GlUiRenderer() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiRenderer::Init(std::string& error) {
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout and the buffer bound at each pointer call, so
  // Flush only has to bind it again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void GlUiRenderer::Begin(glm::ivec2 screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  // Later shapes simply cover earlier ones, and with culling off the winding of a triangle does
  // not matter.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour is blended by source alpha, while alpha itself accumulates with factor one: drawing 0.5
  // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  shader_.Set("uProjection", glm::ortho(0.f, static_cast<float>(screen.x), 0.f, static_cast<float>(screen.y)));
  shader_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  texture_ = white_;
  vertices_.clear();
}

void GlUiRenderer::End() { Flush(); }

void GlUiRenderer::UseTexture(unsigned texture) {
  if (texture == texture_) return;
  // Vertices already queued belong to the old texture and have to be drawn before it is replaced.
  Flush();
  texture_ = texture;
}

void GlUiRenderer::Flush() {
  if (vertices_.empty()) return;
  // The texture is bound at every flush because other code, such as an upload of new text, may
  // have bound its own since the last one.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
}

void GlUiRenderer::Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  Textured(white_, min, max, color);
}

void GlUiRenderer::Frame(glm::vec2 min, glm::vec2 max, float width, glm::vec4 color) {
  // Bottom and top strips take the full width and the side strips stop short of them, so a
  // translucent colour is not laid twice in the corners.
  Rect(min, {max.x, min.y + width}, color);
  Rect({min.x, max.y - width}, max, color);
  Rect({min.x, min.y + width}, {min.x + width, max.y - width}, color);
  Rect({max.x - width, min.y + width}, {max.x, max.y - width}, color);
}

void GlUiRenderer::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  UseTexture(white_);
  vertices_.push_back({a, {0.5f, 0.5f}, color});
  vertices_.push_back({b, {0.5f, 0.5f}, color});
  vertices_.push_back({c, {0.5f, 0.5f}, color});
}

void GlUiRenderer::Circle(glm::vec2 center, float radius, glm::vec4 color, float inner) {
  // Larger circles get more segments: 24 steps of 15 degrees up to a radius of 60 pixels, 48 steps
  // of 7.5 degrees above.
  const int segments = radius > 60.f ? 48 : 24;
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const glm::vec2 d0{std::cos(step * static_cast<float>(i)), std::sin(step * static_cast<float>(i))};
    const glm::vec2 d1{std::cos(step * static_cast<float>(i + 1)), std::sin(step * static_cast<float>(i + 1))};
    if (inner <= 0.f) {
      Triangle(center, center + d0 * radius, center + d1 * radius, color);
    } else {
      // Each step of a ring is a four-sided piece between the inner and outer radius, split into
      // two triangles.
      Triangle(center + d0 * inner, center + d0 * radius, center + d1 * radius, color);
      Triangle(center + d0 * inner, center + d1 * radius, center + d1 * inner, color);
    }
  }
}

void GlUiRenderer::Textured(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin,
                            glm::vec2 uvMax) {
  UseTexture(texture);
  // The v coordinate is flipped: the bottom corners take uvMax.y and the top ones uvMin.y, since
  // images are uploaded top row first while y points up on the screen.
  const Vertex a{{min.x, min.y}, {uvMin.x, uvMax.y}, color};
  const Vertex b{{max.x, min.y}, {uvMax.x, uvMax.y}, color};
  const Vertex c{{max.x, max.y}, {uvMax.x, uvMin.y}, color};
  const Vertex d{{min.x, max.y}, {uvMin.x, uvMin.y}, color};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

}  // namespace engine
