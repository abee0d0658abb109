/*
 * Turns the device's memory size into one set of layer distances and writes the same set to each
 * camera found at wake-up. Cameras created later are not covered. The profile name is worked out
 * separately on request, and asking for it can also switch objects on.
 */
#include "render/camera_layer_culling.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/linux_device_info.h"
#include "platform/services/platform_services.h"

#include <vector>

namespace game {

namespace {

// 0 when unknown; the thresholds then pick the lightest profile, which is the
// safe side for an unknown device.
int DeviceMemoryMB() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  const int mb = services ? services->device().SystemMemorySizeMB() : 0;
  if (mb <= 0) engine::Log::Warning("CameraLayerCulling: device memory unknown; using the very low culling profile");
  return mb;
}

void SwitchOn(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(true);
}

}  // namespace

void CameraLayerCulling::Awake() {
  // Inactive cameras too: the level's cinematic and top-down cameras wake
  // later and must draw with the same distances.
  const std::vector<engine::Camera*> cameras = engine::FindObjectsOfType<engine::Camera>(true);
  if (cameras.empty()) return;
  const LayerDistances distances = Distances(ProfileFor(DeviceMemoryMB()));
  for (engine::Camera* camera : cameras) {
    camera->layerCullDistances = distances;
    camera->layerCullSpherical = useSphericalCulling;
  }
}

// Upper limits are inclusive: by default 3000 gives veryLow, 3001 low, 6000 medium and 6001 high.
// An unknown size of 0 lands in veryLow.
const CullProfile& CameraLayerCulling::ProfileFor(int memoryMB) const {
  if (memoryMB <= veryLowRam) return veryLow;
  if (memoryMB <= lowRam) return low;
  if (memoryMB > mediumRam) return high;
  return medium;
}

CameraLayerCulling::LayerDistances CameraLayerCulling::Distances(const CullProfile& profile) {
  LayerDistances distances{};
  distances[16] = profile.layer16;
  distances[17] = profile.layer17;
  distances[18] = profile.layer18;
  distances[19] = profile.layer19;
  distances[20] = profile.layer20;
  return distances;
}

// Repeats the threshold tests of ProfileFor, so a change to one must be made in both or the name
// and the distances disagree.
std::string CameraLayerCulling::GetProfileName() {
  const int mb = DeviceMemoryMB();
  if (mb <= veryLowRam) return "Very Low";
  if (mb <= lowRam) return "Low";
  // Reached only above lowRam, so the two lightest profiles leave the boards as they are.
  SwitchOn(gadsme);
  SwitchOn(busGadsme);
  if (levelInPlayBoard)
    if (engine::GameObject* board = levelInPlayBoard()) board->SetActive(true);
  return mb > mediumRam ? "High" : "Medium";
}

}  // namespace game
