#pragma once

// Fixed view distances for a list of cameras: one default distance for every
// layer and the far plane, with per-layer exceptions.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/camera.h"

#include <array>
#include <vector>

namespace game::Kestle {

struct LayerData {
  int LayerID = 0;
  float LayerDistance = 300.f;
};

class CameraCulling : public engine::Component {
 public:
  const char* KindName() const override { return "CameraCulling"; }

  std::vector<engine::Ref<engine::Camera>> cameras;
  float defaultDistance = 1000.f;
  std::vector<LayerData> layerDatas;
  // The distances last built by Start.
  std::array<float, engine::Camera::kLayerCount> layerCullDistances{};

  void Start() override;
};

}  // namespace game::Kestle
