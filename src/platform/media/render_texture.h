#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A target a camera renders into instead of the screen. Headless it holds no
// pixels: it remembers what the last render cleared it to, which is what a
// read from it returns (see Texture2D::ReadPixels).
class RenderTexture {
 public:
  static constexpr int kMaxSize = 16384;

  // Sizes outside 1..kMaxSize are logged and clamped.
  RenderTexture(int width, int height, int depth = 24);

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }

  // What the last render left: its clear colour, the frame and the count.
  glm::vec4 contentColor() const { return contentColor_; }
  std::uint64_t renderCount() const { return renderCount_; }
  std::uint64_t lastRenderFrame() const { return lastRenderFrame_; }
  bool rendered() const { return renderCount_ > 0; }
  void MarkRendered(const glm::vec4& clearColor, bool cleared);

  // The target reads go to (null: the screen), of the current engine.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  int width_;
  int height_;
  int depth_;
  glm::vec4 contentColor_{0.f, 0.f, 0.f, 0.f};
  std::uint64_t renderCount_ = 0;
  std::uint64_t lastRenderFrame_ = 0;
};

}  // namespace engine
