#pragma once

// The lamps a player sees on a traffic light's pole: red, amber and green on
// each head, one head per way the road is driven. Show lights one colour on
// every head and puts the other two out; it changes materials only when the
// colour changes, so a light costs nothing between phases.

#include "level/traffic/traffic_light_cycle.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class TrafficLight : public engine::Component {
 public:
  const char* KindName() const override { return "TrafficLight"; }

  // Red, amber, green of the first head, then of the next.
  std::vector<engine::Ref<engine::MeshRenderer>> lamps;
  std::array<std::shared_ptr<engine::Material>, 3> lit;  // by SignalLamp
  std::shared_ptr<engine::Material> off;

  void Show(SignalLamp lamp);
  SignalLamp shown() const { return shown_; }
  // How many lamps glow now (for checks: always one per head).
  int LitCount() const;

 private:
  SignalLamp shown_ = SignalLamp::Green;
  bool showing_ = false;
};

}  // namespace game
