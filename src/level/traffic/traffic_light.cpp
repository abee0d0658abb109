/*
 * Paints a traffic light's lamps by swapping shared materials, and counts the glowing ones by
 * comparing those same material pointers.
 */
#include "level/traffic/traffic_light.h"

#include "platform/media/mesh_renderer.h"

namespace game {

void TrafficLight::Show(SignalLamp lamp) {
  // The first call goes through even for Green, the starting value of shown_, because showing_ is
  // still false.
  if (showing_ && shown_ == lamp) return;
  showing_ = true;
  shown_ = lamp;
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    engine::MeshRenderer* r = lamps[i].get();
    if (!r) continue;
    const std::size_t colour = i % 3;
    r->SetSharedMaterial(colour == static_cast<std::size_t>(lamp) ? lit[colour] : off);
  }
}

int TrafficLight::LitCount() const {
  int count = 0;
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    const engine::MeshRenderer* r = lamps[i].get();
    if (r && r->sharedMaterial() && r->sharedMaterial() == lit[i % 3]) ++count;
  }
  return count;
}

}  // namespace game
