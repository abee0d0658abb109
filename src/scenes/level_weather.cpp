/*
 * Holds the table of named weathers and puts one of them into a scene. A caller finds a weather by
 * name, applies it to the global render settings together with a sun, and then adds the effects
 * its flags ask for. The effects work on things that are already there: the lamps and rain attach
 * to the bus, and snow repaints the ground of the scene the bus is in. Clouds and lightning stand
 * on their own as objects without a parent. The bus and the environment therefore have to be built
 * before the effects are added.
 */
#include "scenes/level_weather.h"

#include "level/lightning_flashes.h"
#include "level/rain_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/render_settings.h"
#include "platform/physics/box_collider.h"
#include "scenes/kit/look.h"
#include "scenes/level_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scenes {

namespace {

// Values are given by position, so a row must follow the field order of LevelWeather exactly. The
// name is both the key for the lookup and the ending of the skybox name, so renaming a row also
// changes which skybox is asked for.
constexpr LevelWeather kWeathers[] = {
    {"Sunny", {0.45f, 0.65f, 0.92f, 1.f}, {0.4f, 0.4f, 0.42f, 1.f}, {1.f, 0.96f, 0.88f, 1.f}, 1.2f, 50.f, false,
     {0.7f, 0.8f, 0.9f, 1.f}, 0.f, false, false, false, false, 4, false, 0.95f},
    {"Night", {0.03f, 0.04f, 0.1f, 1.f}, {0.08f, 0.09f, 0.15f, 1.f}, {0.55f, 0.6f, 0.85f, 1.f}, 0.25f, 35.f, true,
     {0.02f, 0.03f, 0.07f, 1.f}, 0.006f, true, false, false, false, 0, false, 0.f},
    {"Thunder", {0.2f, 0.22f, 0.28f, 1.f}, {0.18f, 0.18f, 0.22f, 1.f}, {0.7f, 0.72f, 0.8f, 1.f}, 0.5f, 40.f, true,
     {0.22f, 0.24f, 0.28f, 1.f}, 0.012f, true, true, true, false, 18, false, 0.3f},
    {"Rainy", {0.38f, 0.42f, 0.48f, 1.f}, {0.25f, 0.26f, 0.3f, 1.f}, {0.8f, 0.82f, 0.88f, 1.f}, 0.7f, 45.f, true,
     {0.45f, 0.48f, 0.52f, 1.f}, 0.01f, false, false, true, true, 14, false, 0.5f},
    // Overcast: a flat grey sky, a hidden sun, soft even light and low grey cloud.
    {"Cloudy", {0.64f, 0.66f, 0.69f, 1.f}, {0.44f, 0.44f, 0.46f, 1.f}, {0.82f, 0.82f, 0.84f, 1.f}, 0.45f, 60.f, true,
     {0.66f, 0.67f, 0.69f, 1.f}, 0.0065f, false, false, false, false, 30, false, 0.7f},
    {"Snow", {0.78f, 0.82f, 0.88f, 1.f}, {0.45f, 0.46f, 0.5f, 1.f}, {0.95f, 0.96f, 1.f, 1.f}, 0.9f, 30.f, true,
     {0.85f, 0.87f, 0.9f, 1.f}, 0.012f, false, false, false, false, 8, true, 0.85f},
};

// Entry i here belongs to entry i of the names below and of the manager fields in AddRainCycle.
// The three lists must keep the same length and order.
constexpr float kRainRates[] = {250.f, 600.f, 1200.f};  // drops a second: low, medium, high
constexpr const char* kRainNames[] = {"rain_low", "rain_medium", "rain_high"};
constexpr float kCloudReach = 900.f;   // m from the origin
constexpr float kCloudHeight = 150.f;  // m

engine::Light* AddLight(engine::GameObject& parent, const std::string& name, engine::LightType type,
                        const glm::vec3& at, const glm::vec4& colour, float intensity, float range) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent);
  o->transform().localPosition = at;
  auto* light = o->AddComponent<engine::Light>();
  light->type = type;
  light->color = colour;
  light->intensity = intensity;
  light->range = range;
  return light;
}

// Two beams ahead, slightly down, and two red lamps behind.
void AddBusLights(engine::GameObject& bus) {
  const auto* body = bus.GetComponent<engine::BoxCollider>();
  // The lamps are placed from the collider's size, so they fit whichever bus is used; the fixed
  // size stands in when the bus has no box collider.
  const glm::vec3 size = body ? body->size.value() : glm::vec3(2.5f, 3.2f, 12.f);
  // Measured 0.9 up from the underside of the collider. Without one, the bus's origin is taken to
  // be at ground level.
  const float lampHeight = (body ? body->center.y - size.y * 0.5f : 0.f) + 0.9f;
  engine::GameObject* head = engine::GameObject::Create("Headlights", &bus);
  engine::GameObject* tail = engine::GameObject::Create("TailLights", &bus);
  for (float side : {-1.f, 1.f}) {
    // Set in 0.35 from each side: a bus 2.5 wide has its lamps at -0.9 and 0.9.
    const float x = side * (size.x * 0.5f - 0.35f);
    engine::Light* beam = AddLight(*head, side < 0.f ? "Left" : "Right", engine::LightType::Spot,
                                   {x, lampHeight, size.z * 0.5f + 0.05f}, {1.f, 0.95f, 0.8f, 1.f}, 2.f, 45.f);
    beam->spotAngle = 50.f;
    // A positive pitch tips the beam 8 degrees down, towards the road.
    beam->gameObject().transform().SetLocalEulerAngles({8.f, 0.f, 0.f});
    AddLight(*tail, side < 0.f ? "Left" : "Right", engine::LightType::Point, {x, lampHeight, -size.z * 0.5f - 0.05f},
             {1.f, 0.1f, 0.05f, 1.f}, 0.8f, 4.f);
  }
}

// Three strengths under the bus's rain, so a tunnel that stops the rain
// stops them too, and the cycle that switches them on a sibling that stays.
void AddRainCycle(engine::GameObject& bus) {
  engine::GameObject* rain = bus.Find("Rain");
  // A bus without a "Rain" child gets no cycle at all.
  if (!rain) return;
  engine::GameObject* cycle = engine::GameObject::Create("RainCycle", &bus);
  auto* manager = cycle->AddComponent<game::RainManager>();
  // Pointers to the manager's three fields, so the loop can fill them by index.
  engine::Ref<engine::GameObject> game::RainManager::*fields[] = {&game::RainManager::rain_low,
                                                                  &game::RainManager::rain_medium,
                                                                  &game::RainManager::rain_high};
  for (std::size_t i = 0; i < std::size(kRainNames); ++i) {
    engine::GameObject* strength = engine::GameObject::Create(kRainNames[i], rain);
    auto* particles = strength->AddComponent<engine::ParticleSystem>();
    particles->emission.rateOverTime = kRainRates[i];
    particles->main.startSize = 0.05f;
    particles->main.startLifetime = 1.2f;
    particles->main.maxParticles = 3000;
    // Each strength starts switched off, and the manager gets a reference to it so that it can
    // turn it on.
    strength->SetActive(false);
    manager->*fields[i] = strength;
  }
}

void AddLightning() {
  engine::GameObject* root = engine::GameObject::Create("Lightning");
  root->transform().SetEulerAngles({70.f, -20.f, 0.f});
  auto* light = root->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = {0.85f, 0.88f, 1.f, 1.f};
  // Dark until LightningFlashes, which is handed this light, raises the intensity.
  light->intensity = 0.f;
  root->AddComponent<game::LightningFlashes>()->flash = light;
}

// Spread on a sunflower spiral, so they cover the sky evenly without a random draw.
void AddClouds(const LevelWeather& weather) {
  engine::GameObject* root = engine::GameObject::Create("Clouds");
  const float grey = weather.cloudGrey;
  // A touch of blue is added to the grey and capped at full brightness: 0.95 gives a blue of 0.98.
  const auto material = kit::Tinted("Cloud", {grey, grey, std::min(1.f, grey + 0.03f), 1.f});
  const float goldenAngle = 2.39996f;
  for (int i = 0; i < weather.clouds; ++i) {
    // The square root gives each cloud an equal share of the area, where a plain fraction would
    // crowd the middle. With 4 clouds the radius runs from about 318 to 842, so none sits at the
    // exact centre or beyond the reach.
    const float r = kCloudReach * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(weather.clouds));
    const float a = goldenAngle * static_cast<float>(i);
    // A full sky's clouds are bigger, so they close over it.
    const float size = (60.f + 25.f * static_cast<float>(i % 3)) * (weather.clouds > 20 ? 1.5f : 1.f);
    // Sizes cycle through 60, 85 and 110, and heights through four steps from 150 to 186, so
    // neighbours differ. In the 30-cloud sky the sizes grow to 90, 127.5 and 165. The angle is in
    // radians for the position but must be converted, as AddShape takes its yaw in degrees.
    AddShape(*root, "Cloud " + std::to_string(i), engine::PrimitiveMesh::Sphere,
             {r * std::cos(a), kCloudHeight + 12.f * static_cast<float>(i % 4), r * std::sin(a)},
             {size * 1.6f, size * 0.35f, size}, material, glm::degrees(a));
  }
}

// The bus serves only to reach its scene. The ground is found by name, as "Ground" under a root
// called "Environment"; roots without it, or without a renderer on it, are passed over and stay as
// they were.
void CoverWithSnow(engine::GameObject& bus) {
  engine::Scene* scene = bus.scene();
  if (!scene) return;
  for (const auto& root : scene->rootObjects()) {
    if (root->name != "Environment") continue;
    engine::GameObject* ground = root->Find("Ground");
    auto* renderer = ground ? ground->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) continue;
    renderer->SetSharedMaterial(kit::Paint("Snow"));
  }
}

}  // namespace

// The match is exact, including upper and lower case: "snow" finds nothing. The caller must handle
// the empty result.
std::optional<LevelWeather> FindLevelWeather(std::string_view name) {
  for (const LevelWeather& w : kWeathers)
    if (name == w.name) return w;
  return std::nullopt;
}

// Overwrites the global render settings but creates a new sun on each call, so a second call in
// the same scene would leave two suns shining.
void ApplyLevelWeather(const LevelWeather& weather) {
  engine::RenderSettings& sky = engine::RenderSettings::Current();
  sky.skyboxName = std::string("Sky") + weather.name;
  sky.skyColor = weather.sky;
  sky.ambientLight = weather.ambient;
  sky.fog = weather.fog;
  sky.fogColor = weather.fogColour;
  sky.fogMode = engine::FogMode::ExponentialSquared;
  sky.fogDensity = weather.fogDensity;

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  // Only the pitch varies with the weather; the heading is fixed at 30 degrees, so shadows fall in
  // the same direction in each of them.
  sun->transform().SetEulerAngles({weather.sunPitch, 30.f, 0.f});
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = weather.sunColour;
  light->intensity = weather.sunIntensity;
  light->shadows = engine::LightShadows::Soft;
}

}  // namespace scenes

namespace scenes {

// Each effect has its own switch and they can be combined freely. The count check also protects
// AddClouds, which divides by the number of clouds.
void AddLevelWeatherEffects(const LevelWeather& weather, engine::GameObject& bus) {
  if (weather.busLights) AddBusLights(bus);
  if (weather.rainCycle) AddRainCycle(bus);
  if (weather.lightning) AddLightning();
  if (weather.clouds > 0) AddClouds(weather);
  if (weather.snowCover) CoverWithSnow(bus);
}

}  // namespace scenes
