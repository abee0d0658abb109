/*
 * Sets the distances once at start on the camera beside it, replacing the whole array, so
 * distances set earlier for other layers are lost.
 */
#include "render/my_layer_culling.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/camera.h"

#include <array>

namespace game {

void MyLayerCulling::Start() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Warning("MyLayerCulling on '" + gameObject().name + "': no camera on this object; add one beside it");
    return;
  }
  // The braces zero the array, so layers not listed below get 0.
  std::array<float, engine::Camera::kLayerCount> distances{};
  distances[16] = 500.f;
  distances[17] = 350.f;
  distances[18] = 350.f;
  distances[19] = 300.f;
  distances[20] = 150.f;
  camera->layerCullDistances = distances;
}

}  // namespace game
