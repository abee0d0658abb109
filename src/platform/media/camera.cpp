/*
 * Maps world points to the viewport and the screen, answers culling questions and records what a
 * render leaves on its target. Projection relies on aspect(), which relies on pixelRect(), so a
 * new target texture or viewport rectangle takes effect at the next call with nothing to refresh.
 * OnEnable and OnDisable keep the camera listed in a MediaContext, and main() and allCameras()
 * read the current one's list.
 */
#include "platform/media/camera.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/media/media_context.h"
#include "platform/media/render_settings.h"
#include "platform/media/render_texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect Camera::pixelRect() const {
  const MediaContext& media = MediaContext::Current();
  const float w = static_cast<float>(targetTexture ? targetTexture->width() : media.screenWidth);
  const float h = static_cast<float>(targetTexture ? targetTexture->height() : media.screenHeight);
  auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
  const float x0 = unit(viewportRect.x), y0 = unit(viewportRect.y);
  // The far edge is clamped, not the size, so a rectangle that hangs over the border is cut: x 0.5
  // with width 1 ends at 1 and covers half the target. A negative width gives an empty rectangle,
  // not a reversed one.
  const float x1 = std::max(x0, unit(viewportRect.x + viewportRect.z));
  const float y1 = std::max(y0, unit(viewportRect.y + viewportRect.w));
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  const PixelRect r = pixelRect();
  // An empty viewport counts as square, so the projection does not divide by a zero width.
  return r.height > 0.f && r.width > 0.f ? r.width / r.height : 1.f;
}

void Camera::Render() {
  ++renderCount_;
  MediaContext& media = MediaContext::Current();
  if (media.cameraRenderer) media.cameraRenderer(*this);
  const bool clears = clearFlags == CameraClearFlags::Skybox || clearFlags == CameraClearFlags::SolidColor;
  const glm::vec4 clearColor =
      clearFlags == CameraClearFlags::Skybox ? media.renderSettings.skyColor : backgroundColor;
  // A target is marked even when the camera does not clear, and is told which case it was. The
  // screen colour changes only on a clear.
  if (targetTexture)
    targetTexture->MarkRendered(clearColor, clears);
  else if (clears)
    media.screenColor = clearColor;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  // Undoes the camera's position and rotation but not its scale, so v is in world units along the
  // camera's own axes.
  const glm::vec3 v = glm::inverse(t.rotation()) * (world - t.position());
  float halfHeight = 0.f;
  if (orthographic) {
    halfHeight = std::isfinite(orthographicSize) && orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  } else {
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1e-3f, 179.f) : 60.f;
    // A point in the camera's plane would divide by zero; nudge it just in front.
    const float z = std::abs(v.z) < 1e-6f ? std::copysign(1e-6f, v.z) : v.z;
    // Half the view's height at the point's own depth: at 60 degrees and z 10 it is about 5.77, so
    // a point that far above the axis gets y 1. Behind the camera it is negative and mirrors x and
    // y, so check the sign of z before using them.
    halfHeight = std::tan(glm::radians(fov) * 0.5f) * z;
  }
  const float halfWidth = halfHeight * aspect();
  return {(v.x / halfWidth + 1.f) * 0.5f, (v.y / halfHeight + 1.f) * 0.5f, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 vp = WorldToViewportPoint(world);
  const PixelRect r = pixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

bool Camera::RendersLayer(int layer) const {
  // The range is tested first because shifting a 32-bit mask by 32 or more is undefined.
  return layer >= 0 && layer < kLayerCount && (cullingMask >> static_cast<unsigned>(layer) & 1u) != 0;
}

float Camera::CullDistanceFor(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClipPlane;
  const float d = layerCullDistances[static_cast<std::size_t>(layer)];
  return std::isfinite(d) && d > 0.f ? std::min(d, farClipPlane) : farClipPlane;
}

bool Camera::IsWithinCullDistance(const glm::vec3& world, int layer) const {
  const Transform& t = transform();
  const glm::vec3 offset = world - t.position();
  // The distance along the axis is negative behind the camera, so such points pass. This tests
  // distance only, not whether the point is in view.
  const float distance = layerCullSpherical ? glm::length(offset) : glm::dot(offset, t.forward());
  return distance <= CullDistanceFor(layer);
}

Camera* Camera::main() {
  for (Camera* c : MediaContext::Current().cameras)
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return MediaContext::Current().cameras; }

void Camera::OnEnable() {
  // The context is remembered so that OnDisable takes the camera off the same list, even if
  // another engine is current by then.
  registeredIn_ = &MediaContext::Current();
  registeredIn_->cameras.push_back(this);
}

void Camera::OnDisable() {
  if (!registeredIn_) return;
  std::erase(registeredIn_->cameras, this);
  registeredIn_ = nullptr;
}

}  // namespace engine
