/*
 * Keeps the size and last clear colour of a render target, and stores the active target in the
 * current media context. Sizes are checked before they are stored, so later readers can rely on
 * the range.
 */
#include "platform/media/render_texture.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/media_context.h"

#include <algorithm>

namespace engine {

namespace {
int CheckedSize(int value, const char* what) {
  if (value >= 1 && value <= RenderTexture::kMaxSize) return value;
  Log::Error(std::string("RenderTexture: ") + what + " " + std::to_string(value) + " is outside 1.." +
             std::to_string(RenderTexture::kMaxSize) + "; clamped");
  return std::clamp(value, 1, RenderTexture::kMaxSize);
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(CheckedSize(width, "width")), height_(CheckedSize(height, "height")), depth_(std::clamp(depth, 0, 32)) {}

void RenderTexture::MarkRendered(const glm::vec4& clearColor, bool cleared) {
  // A render that did not clear keeps the earlier colour but still counts as a render.
  if (cleared) contentColor_ = clearColor;
  ++renderCount_;
  lastRenderFrame_ = Time::frameCount();
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return MediaContext::Current().activeRenderTexture; }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
  // The context shares ownership, so the target stays alive while it is active.
  MediaContext::Current().activeRenderTexture = std::move(texture);
}

}  // namespace engine
