/*
 * Pulses the light, ambient colour and sky from an endless routine. Start saves the calm colours
 * before launching it, and Pulse works from those saved values, not the current ones, so repeated
 * flashes do not add up and switching off restores them exactly.
 */
#include "level/lightning_flashes.h"

#include "level/scene_data_log.h"

#include "platform/core/random.h"
#include "platform/media/light.h"
#include "platform/media/render_settings.h"

#include <algorithm>

namespace game {

namespace {
// One strike lasts 0.08 + 0.12 + 0.06 = 0.26 s, lit for 0.14 s of it.
constexpr double kFirstFlash = 0.08;  // s
constexpr double kDarkGap = 0.12;
constexpr double kSecondFlash = 0.06;
}  // namespace

void LightningFlashes::Start() {
  if (!flash) LogSceneDataError(*this, "flash", "is not set; only the ambient light pulses");
  calmAmbient_ = engine::RenderSettings::Current().ambientLight;
  calmSky_ = engine::RenderSettings::Current().skyColor;
  StartRoutine(Strikes());
}

void LightningFlashes::OnDisable() {
  // Never leave the sky lit when the routine stops mid-flash.
  if (flashing_) Pulse(false);
}

void LightningFlashes::Pulse(bool on) {
  flashing_ = on;
  if (flash) flash->intensity = on ? flashIntensity : 0.f;
  glm::vec4 ambient = calmAmbient_;
  // An ambient channel of 0.3 rises by the default 0.45 to 0.75, while 0.7 would reach 1.15 and is
  // capped at 1. Alpha gets no boost.
  if (on) ambient = glm::min(calmAmbient_ + glm::vec4(ambientBoost, ambientBoost, ambientBoost, 0.f), glm::vec4(1.f));
  engine::RenderSettings& sky = engine::RenderSettings::Current();
  sky.ambientLight = ambient;
  // The sky moves 80% of the way to a pale blue: a calm red of 0.2 becomes 0.04 + 0.68 = 0.72.
  sky.skyColor = on ? glm::mix(calmSky_, glm::vec4(0.85f, 0.88f, 1.f, 1.f), 0.8f) : calmSky_;
}

engine::Routine LightningFlashes::Strikes() {
  for (;;) {
    // Keeps the range in order when `longestPause` is set below `shortestPause`: with 6 and 4,
    // `longest` is 6.
    const int longest = std::max(shortestPause, longestPause);
    co_await engine::WaitForSeconds(engine::Random::Range(shortestPause, longest + 1));
    ++strikes_;
    Pulse(true);
    co_await engine::WaitForSeconds(kFirstFlash);
    Pulse(false);
    co_await engine::WaitForSeconds(kDarkGap);
    Pulse(true);
    co_await engine::WaitForSeconds(kSecondFlash);
    Pulse(false);
  }
}

}  // namespace game
