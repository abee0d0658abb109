#pragma once

#include "platform/media/pixel_rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };

// An image in memory, RGBA8 pixels in rows from the bottom up. RGB24 keeps
// alpha at 255. Apply marks the pixels as ready for a window to upload.
class Texture2D {
 public:
  static constexpr int kMaxSize = 8192;

  // Sizes outside 1..kMaxSize are logged and clamped. Pixels start transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }

  // Transparent black outside the texture.
  glm::u8vec4 GetPixel(int x, int y) const;
  // Ignored outside the texture.
  void SetPixel(int x, int y, glm::u8vec4 color);
  const std::vector<glm::u8vec4>& GetPixels() const { return pixels_; }
  // False, with an error, unless there is exactly one colour per pixel.
  bool SetPixels(const std::vector<glm::u8vec4>& pixels);

  // Copies the rect of the active render texture (the screen when none) to
  // this texture with its bottom-left corner at (x, y). Only the overlap of
  // the rect with the source and of the copy with this texture is written;
  // anything cut off is reported. In a window the renderer's pixel reader
  // supplies the pixels; headless every pixel read is the colour the source
  // was last cleared to by a camera render (before any: transparent black
  // for a render texture, opaque black for the screen).
  void ReadPixels(const PixelRect& rect, int x, int y);

  void Apply();
  std::uint64_t applyCount() const { return applyCount_; }
  // Changed since the last Apply.
  bool dirty() const { return dirty_; }

  static glm::u8vec4 ToBytes(const glm::vec4& color);

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  glm::u8vec4 Stored(glm::u8vec4 color) const;

  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  std::vector<glm::u8vec4> pixels_;
  std::uint64_t applyCount_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
