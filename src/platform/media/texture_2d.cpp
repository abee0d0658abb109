/*
 * Holds an image in memory and fills it pixel by pixel, in bulk or from a render target or the
 * screen. Colours written here pass through Stored, which enforces the format's alpha, and writes
 * set dirty_ until Apply clears it. ReadPixels first offers the job to the context's pixel reader
 * and otherwise fills the overlap with a single colour.
 */
#include "platform/media/texture_2d.h"

#include "platform/core/log.h"
#include "platform/media/media_context.h"
#include "platform/media/render_texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int CheckedSize(int value, const char* what) {
  if (value >= 1 && value <= Texture2D::kMaxSize) return value;
  Log::Error(std::string("Texture2D: ") + what + " " + std::to_string(value) + " is outside 1.." +
             std::to_string(Texture2D::kMaxSize) + "; clamped");
  return std::clamp(value, 1, Texture2D::kMaxSize);
}
}  // namespace

// pixels_ must stay declared after the sizes and format_, since its initialiser uses the clamped
// sizes and Stored reads the format. An RGB24 texture therefore starts opaque black.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(CheckedSize(width, "width")), height_(CheckedSize(height, "height")), format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Stored(glm::u8vec4(0))) {}

glm::u8vec4 Texture2D::ToBytes(const glm::vec4& color) {
  auto byte = [](float c) {
    // NaN is tested first because clamp would pass it on to lround. A channel of 0.5 becomes 127.5
    // and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::isnan(c) ? 0.f : std::clamp(c, 0.f, 1.f) * 255.f));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

glm::u8vec4 Texture2D::Stored(glm::u8vec4 color) const {
  if (format_ == TextureFormat::RGB24) color.a = 255;
  return color;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return glm::u8vec4(0);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 color) {
  if (!Inside(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = Stored(color);
  dirty_ = true;
}

bool Texture2D::SetPixels(const std::vector<glm::u8vec4>& pixels) {
  // A wrong count is refused before anything is written, so the old pixels and dirty_ stay as they
  // were.
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D::SetPixels on '" + name + "': " + std::to_string(pixels.size()) + " colours for " +
               std::to_string(pixels_.size()) + " pixels; pass one colour per pixel");
    return false;
  }
  std::transform(pixels.begin(), pixels.end(), pixels_.begin(), [this](glm::u8vec4 c) { return Stored(c); });
  dirty_ = true;
  return true;
}

void Texture2D::ReadPixels(const PixelRect& rect, int x, int y) {
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height)) {
    Log::Error("Texture2D::ReadPixels on '" + name + "': the rect is not made of numbers; nothing read");
    return;
  }
  MediaContext& media = MediaContext::Current();
  RenderTexture* source = media.activeRenderTexture.get();
  // A reader that returns false hands the read over to the fill below.
  if (media.pixelReader && media.pixelReader(source, rect, *this, x, y)) {
    dirty_ = true;
    return;
  }
  const int sourceWidth = source ? source->width() : media.screenWidth;
  const int sourceHeight = source ? source->height() : media.screenHeight;
  const glm::u8vec4 fill = Stored(ToBytes(source ? source->contentColor() : media.screenColor));

  // Integer area read from the source, then cut to the source and to this texture.
  auto whole = [](float v) { return std::lround(std::clamp(v, -1e7f, 1e7f)); };
  // Clamping to ten million before rounding keeps huge floats within the range of long.
  const long rx = whole(rect.x), ry = whole(rect.y);
  const long rw = std::max(0L, whole(rect.width)), rh = std::max(0L, whole(rect.height));
  long x0 = std::max(rx, 0L), y0 = std::max(ry, 0L);
  long x1 = std::min(rx + rw, static_cast<long>(sourceWidth)), y1 = std::min(ry + rh, static_cast<long>(sourceHeight));
  // Destination of source pixel (sx, sy) is (x + sx - rx, y + sy - ry).
  x0 = std::max(x0, rx - x);
  y0 = std::max(y0, ry - y);
  // The limits are moved into source coordinates. With rx 2, rw 8, x 1 and a texture 4 wide, x1
  // drops from 10 to 5, so source columns 2 to 4 land in columns 1 to 3.
  x1 = std::min(x1, rx - x + width_);
  y1 = std::min(y1, ry - y + height_);
  // Each side is floored at 0 first, or two negative sides would multiply to a positive area.
  const long read = std::max(0L, x1 - x0) * std::max(0L, y1 - y0);
  if (read != rw * rh)
    Log::Warning("Texture2D::ReadPixels on '" + name + "': part of the rect lies outside the " +
                 (source ? "render texture" : "screen") + " or the texture; only the overlap is read");
  // An empty overlap leaves dirty_ unchanged.
  if (read == 0) return;
  for (long sy = y0; sy < y1; ++sy) {
    const auto row = static_cast<std::size_t>(y + sy - ry) * static_cast<std::size_t>(width_);
    const auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(x + x0 - rx));
    std::fill(first, first + (x1 - x0), fill);
  }
  dirty_ = true;
}

void Texture2D::Apply() {
  ++applyCount_;
  dirty_ = false;
}

}  // namespace engine
