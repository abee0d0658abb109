/*
 * Runs a two-state timer: waiting counts a random gap down, flashing counts time up and feeds it
 * through the brightness curve to the scene. A negative sinceFlash_ means waiting. The calm
 * colours and intensity are stored once at start, and each brightness is applied to those stored
 * values, so repeated flashes don't build up.
 */
#include "render/lightning_flash.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/light.h"
#include "platform/media/render_settings.h"

#include <algorithm>
#include <cmath>

namespace game {

float LightningFlash::Brightness(float t, float length) {
  if (!(length > 0.f) || t < 0.f || t >= length) return 0.f;
  const float u = t / length;
  if (u < 0.12f) return 0.6f;                 // first flicker
  if (u < 0.25f) return 0.1f;                 // dark between them
  // Squaring makes the fade quick at first: u = 0.25 gives 1, and halfway through the fade, u =
  // 0.625, gives 0.25.
  return std::pow(1.f - (u - 0.25f) / 0.75f, 2.f);  // the stroke, fading out
}

void LightningFlash::Start() {
  engine::RenderSettings& sky = engine::RenderSettings::Current();
  calmSky_ = sky.skyColor;
  calmAmbient_ = sky.ambientLight;
  if (engine::Light* light = gameObject().GetComponent<engine::Light>()) calmLight_ = light->intensity;
  // Ordering the two gaps first keeps the range valid when minGap is set above maxGap.
  untilNext_ = engine::Random::Range(std::min(minGap, maxGap), std::max(minGap, maxGap));
  started_ = true;
}

void LightningFlash::Update() {
  if (!started_) return;
  const float dt = engine::Time::deltaTime();
  if (sinceFlash_ >= 0.f) {
    sinceFlash_ += dt;
    if (sinceFlash_ >= flashLength) {
      sinceFlash_ = -1.f;
      Apply(0.f);
      untilNext_ = engine::Random::Range(std::min(minGap, maxGap), std::max(minGap, maxGap));
    } else {
      Apply(Brightness(sinceFlash_, flashLength));
    }
    return;
  }
  untilNext_ -= dt;
  if (untilNext_ <= 0.f) {
    sinceFlash_ = 0.f;
    Apply(Brightness(0.f, flashLength));
  }
}

void LightningFlash::OnDisable() {
  // Before Start has run the calm values are only placeholders, so they must not be written to the
  // scene.
  if (started_) Apply(0.f);
  sinceFlash_ = -1.f;
}

void LightningFlash::Apply(float brightness) {
  // Brightness 0 gives gain 1, the calm level; with strength 2.5, brightness 0.6 gives 1.9.
  const float gain = 1.f + (strength - 1.f) * brightness;
  engine::RenderSettings& sky = engine::RenderSettings::Current();
  const glm::vec4 white(0.85f, 0.88f, 1.f, 1.f);
  sky.skyColor = glm::mix(calmSky_, white, std::clamp(brightness * 0.8f, 0.f, 1.f));
  sky.ambientLight = glm::vec4(glm::vec3(calmAmbient_) * gain, calmAmbient_.a);
  if (engine::Light* light = gameObject().GetComponent<engine::Light>()) light->intensity = calmLight_ * gain;
}

}  // namespace game
