/*
 * Keeps the looks of the weathers in a table and puts a chosen one into effect. A caller looks a
 * weather up by name and passes the result to ApplyLevelWeather, which overwrites the current
 * render settings and creates the sun.
 */
#include "scenes/level_weather.h"

#include "platform/core/game_object.h"
#include "platform/media/light.h"
#include "platform/media/render_settings.h"
#include "render/lightning_flash.h"

#include <string_view>

namespace scenes {

namespace {

constexpr LevelWeather kWeathers[] = {
    {"Sunny", {0.45f, 0.65f, 0.92f, 1.f}, {0.4f, 0.4f, 0.42f, 1.f}, {1.f, 0.96f, 0.88f, 1.f}, 1.2f, 50.f, false,
     {0.7f, 0.8f, 0.9f, 1.f}, 0.f},
    {"Night", {0.03f, 0.04f, 0.1f, 1.f}, {0.08f, 0.09f, 0.15f, 1.f}, {0.55f, 0.6f, 0.85f, 1.f}, 0.25f, 35.f, true,
     {0.02f, 0.03f, 0.07f, 1.f}, 0.006f},
    {"Thunder", {0.2f, 0.22f, 0.28f, 1.f}, {0.18f, 0.18f, 0.22f, 1.f}, {0.7f, 0.72f, 0.8f, 1.f}, 0.5f, 40.f, true,
     {0.22f, 0.24f, 0.28f, 1.f}, 0.012f},
    {"Rainy", {0.38f, 0.42f, 0.48f, 1.f}, {0.25f, 0.26f, 0.3f, 1.f}, {0.8f, 0.82f, 0.88f, 1.f}, 0.7f, 45.f, true,
     {0.45f, 0.48f, 0.52f, 1.f}, 0.01f},
    {"Cloudy", {0.6f, 0.64f, 0.7f, 1.f}, {0.33f, 0.33f, 0.36f, 1.f}, {0.9f, 0.9f, 0.92f, 1.f}, 0.85f, 50.f, true,
     {0.65f, 0.67f, 0.7f, 1.f}, 0.004f},
    {"Snow", {0.78f, 0.82f, 0.88f, 1.f}, {0.45f, 0.46f, 0.5f, 1.f}, {0.95f, 0.96f, 1.f, 1.f}, 0.9f, 30.f, true,
     {0.85f, 0.87f, 0.9f, 1.f}, 0.012f},
};

}  // namespace

// The match is exact and case-sensitive, so "sunny" finds nothing and the caller must handle the
// empty result. A hit is returned as a copy, which can be changed without touching the table.
std::optional<LevelWeather> FindLevelWeather(std::string_view name) {
  for (const LevelWeather& w : kWeathers)
    if (name == w.name) return w;
  return std::nullopt;
}

// Each call creates another "Sun", so it should run once per scene; a second call would add a
// second light.
void ApplyLevelWeather(const LevelWeather& weather) {
  engine::RenderSettings& sky = engine::RenderSettings::Current();
  sky.skyboxName = std::string("Sky") + weather.name;
  sky.skyColor = weather.sky;
  sky.ambientLight = weather.ambient;
  sky.fog = weather.fog;
  // Colour, mode and density are written even when fog is off, so no values from an earlier
  // weather linger in the shared settings.
  sky.fogColor = weather.fogColour;
  sky.fogMode = engine::FogMode::ExponentialSquared;
  sky.fogDensity = weather.fogDensity;

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({weather.sunPitch, 30.f, 0.f});
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = weather.sunColour;
  light->intensity = weather.sunIntensity;
  light->shadows = engine::LightShadows::Soft;
  // Wrapping the name in a string_view compares the text; comparing the bare pointers would test
  // addresses instead.
  if (std::string_view(weather.name) == "Thunder") sun->AddComponent<game::LightningFlash>();
}

}  // namespace scenes
