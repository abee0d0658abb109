#pragma once

// Lightning over a stormy level: now and then (every `minGap` to `maxGap`
// seconds of game time, drawn from the engine's seeded random numbers) the
// sky, the ambient light and the light on this object flash white twice and
// fade back. Put it on the level's sun. A paused game (time scale 0) stops it.

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace engine {
class Light;
}

namespace game {

class LightningFlash : public engine::Component {
 public:
  const char* KindName() const override { return "LightningFlash"; }

  float minGap = 5.f;
  float maxGap = 12.f;
  float flashLength = 0.45f;  // s, both flickers and the fade
  float strength = 2.5f;      // times the calm brightness at the peak

  bool flashing() const { return sinceFlash_ >= 0.f && sinceFlash_ < flashLength; }
  // 0 calm to 1 the peak, for `t` seconds into a flash of `length`: a first
  // flicker, a short dark gap and a stronger second one that fades out.
  static float Brightness(float t, float length);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply(float brightness);

  glm::vec4 calmSky_{0.f}, calmAmbient_{0.f};
  float calmLight_ = 1.f;
  float untilNext_ = 0.f;
  float sinceFlash_ = -1.f;
  bool started_ = false;
};

}  // namespace game
