#include "render/camera_culling.h"

namespace game::Kestle {

void CameraCulling::Start() {
  if (cameras.empty()) return;
  layerCullDistances.fill(defaultDistance);
  // Ids outside the camera's layers are ignored; a later entry for a layer wins.
  for (const LayerData& data : layerDatas)
    if (data.LayerID >= 0 && data.LayerID < engine::Camera::kLayerCount)
      layerCullDistances[static_cast<std::size_t>(data.LayerID)] = data.LayerDistance;
  for (const engine::Ref<engine::Camera>& camera : cameras) {
    if (!camera) continue;
    camera->farClipPlane = defaultDistance;
    camera->layerCullDistances = layerCullDistances;
  }
}

}  // namespace game::Kestle
