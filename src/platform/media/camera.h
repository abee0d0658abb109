#pragma once

#include "platform/core/component.h"
#include "platform/media/pixel_rect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class MediaContext;
class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world, looking along its object's forward axis (+Z), onto the
// screen or a render texture. The window's renderer draws every enabled
// camera each frame, lowest depth first; Render draws one now. Headless,
// Render draws nothing: it counts, calls the renderer hook if any, and leaves
// the target holding its clear colour.
//
// Per-layer cull distances: objects on layer i further than
// layerCullDistances[i] are not drawn; 0 means the far plane applies. The
// distance runs along the view axis, or from the camera in every direction
// with layerCullSpherical.
class Camera : public Component {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kMainCameraTag = "MainCamera";

  const char* KindName() const override { return "Camera"; }

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height, in world units
  float depth = 0.f;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  std::array<float, kLayerCount> layerCullDistances{};
  bool layerCullSpherical = false;
  std::shared_ptr<RenderTexture> targetTexture;
  // Part of the target drawn to, in 0..1 of its size: x, y, width, height.
  glm::vec4 viewportRect{0.f, 0.f, 1.f, 1.f};

  // The viewport in pixels of the target texture, or of the screen without one.
  PixelRect pixelRect() const;
  float aspect() const;

  void Render();
  std::uint64_t renderCount() const { return renderCount_; }

  // x and y in 0..1 of the viewport (origin bottom-left), z the distance in
  // front of the camera along its view axis.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // x and y in pixels of pixelRect(), z as above.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  bool RendersLayer(int layer) const;
  // The distance up to which the layer is drawn: its cull distance when set
  // and nearer than the far plane, else the far plane.
  float CullDistanceFor(int layer) const;
  bool IsWithinCullDistance(const glm::vec3& world, int layer) const;

  // The first enabled camera on an active object tagged "MainCamera", in the
  // order cameras were enabled; null when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t renderCount_ = 0;
  MediaContext* registeredIn_ = nullptr;
};

}  // namespace engine
