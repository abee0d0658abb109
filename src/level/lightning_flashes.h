#pragma once

// Lightning over a thunder level: after a random pause the sky flashes twice
// in quick succession, the flash light, the sky and the ambient light pulsing
// up and back, then the next pause begins; for the life of the scene.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <glm/glm.hpp>

namespace engine {
class Light;
}

namespace game {

class LightningFlashes : public engine::Component {
 public:
  const char* KindName() const override { return "LightningFlashes"; }

  engine::Ref<engine::Light> flash;
  int shortestPause = 6;   // whole seconds between two strikes, drawn uniformly
  int longestPause = 14;
  float flashIntensity = 2.5f;
  float ambientBoost = 0.45f;  // added to each colour channel of the ambient light

  void Start() override;
  void OnDisable() override;

  int strikes() const { return strikes_; }
  bool flashing() const { return flashing_; }

 private:
  engine::Routine Strikes();
  void Pulse(bool on);

  glm::vec4 calmAmbient_{0.f};
  glm::vec4 calmSky_{0.f};
  int strikes_ = 0;
  bool flashing_ = false;
};

}  // namespace game
