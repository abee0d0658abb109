#pragma once

// Per-layer view distances for every camera, picked once from the device's
// memory size: small scenery on layers 16 to 20 stops being drawn sooner on
// weaker devices.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/camera.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// The view distances (world units) of render layers 16 to 20.
struct CullProfile {
  float layer16 = 500.f;
  float layer17 = 350.f;
  float layer18 = 350.f;
  float layer19 = 300.f;
  float layer20 = 150.f;
};

class CameraLayerCulling : public engine::Component {
 public:
  using LayerDistances = std::array<float, engine::Camera::kLayerCount>;

  const char* KindName() const override { return "CameraLayerCulling"; }

  // Memory thresholds in megabytes.
  int veryLowRam = 3000;
  int lowRam = 4000;
  int mediumRam = 6000;
  CullProfile veryLow{150.f, 100.f, 100.f, 80.f, 50.f};
  CullProfile low{250.f, 200.f, 200.f, 150.f, 75.f};
  CullProfile medium{350.f, 300.f, 300.f, 220.f, 100.f};
  CullProfile high{500.f, 350.f, 350.f, 300.f, 150.f};
  bool useSphericalCulling = false;
  // In-game advertising boards switched on by GetProfileName on stronger devices.
  engine::Ref<engine::GameObject> gadsme;
  engine::Ref<engine::GameObject> busGadsme;
  // The advertising board of the level in play, when the scene has levels;
  // the scene sets it, since the level is picked after the scene is built.
  std::function<engine::GameObject*()> levelInPlayBoard;

  void Awake() override;

  // "Very Low", "Low", "Medium" or "High" for this device. "Medium" and
  // "High" first switch on the advertising boards (the two above and the
  // level's), each when present.
  std::string GetProfileName();

  const CullProfile& ProfileFor(int memoryMB) const;
  // 0 everywhere (the far plane applies) except layers 16 to 20.
  static LayerDistances Distances(const CullProfile& profile);
};

}  // namespace game
