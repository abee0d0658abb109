#include "scenes/offroad_intro_scene.h"

#include "menus/moving_driver_chapi.h"
#include "menus/offroad_intro_manager.h"
#include "menus/subtitle_track.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/render_settings.h"
#include "platform/packages/camera_blend/camera_brain.h"
#include "platform/packages/camera_blend/virtual_camera.h"
#include "platform/packages/cutscene/activation_track.h"
#include "platform/packages/cutscene/cut_scene_player.h"
#include "platform/packages/cutscene/marker_track.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/ui/text.h"
#include "scenes/kit/bus_body.h"
#include "scenes/kit/look.h"
#include "scenes/level_data.h"
#include "scenes/offroad_intro_ui.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

using game::OffroadIntroManager;
using T = OffroadIntroTimes;

constexpr glm::vec3 kBusStart{0.f, 0.f, -40.f};
constexpr glm::vec3 kBusEnd{0.f, 0.f, 70.f};
constexpr glm::vec4 kLine{1.f, 1.f, 1.f, 1.f};
constexpr double kLineFade = 0.4;
constexpr float kCutFade = 1.f;  // each half of a fade-in-out cut

engine::GameObject* Shape(const std::string& name, engine::GameObject* parent, engine::PrimitiveMesh mesh,
                          glm::vec3 position, glm::vec3 size, glm::vec4 color) {
  auto* o = engine::GameObject::Create(name, parent);
  o->transform().localPosition = position;
  o->transform().localScale = size;
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  auto paint = std::make_shared<engine::Material>(name + " paint");
  paint->color = color;
  renderer->SetSharedMaterial(std::move(paint));
  return o;
}

std::shared_ptr<engine::Material> Sky(const std::string& name, glm::vec4 color) {
  auto sky = std::make_shared<engine::Material>(name, "Skybox");
  sky->color = color;
  return sky;
}

void BuildLighting(OffroadIntroManager& manager) {
  manager.dayskybox = Sky("SkyDay", {0.5f, 0.7f, 0.92f, 1.f});
  manager.raintskybox = Sky("SkyRain", {0.36f, 0.4f, 0.46f, 1.f});
  auto* sun = engine::GameObject::Create("directionallight");
  sun->transform().localPosition = {0.f, 40.f, 0.f};
  sun->transform().LookAt({10.f, 0.f, 20.f});
  manager.directionallight = sun->AddComponent<engine::Light>();
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.fog = true;
  settings.fogDensity = 0.008f;
}

// Hills, a dirt road, trees and the rain that the rain lighting comes with.
void BuildValley() {
  auto* valley = engine::GameObject::Create("Valley");
  Shape("Ground", valley, engine::PrimitiveMesh::Plane, {0.f, -0.05f, 10.f}, {30.f, 1.f, 30.f},
        {0.36f, 0.45f, 0.24f, 1.f});
  Shape("DirtRoad", valley, engine::PrimitiveMesh::Box, {0.f, 0.f, 15.f}, {7.f, 0.05f, 160.f},
        {0.5f, 0.38f, 0.26f, 1.f});
  for (int i = 0; i < 8; ++i) {
    const float side = i % 2 == 0 ? -1.f : 1.f;
    const glm::vec3 at{side * (9.f + static_cast<float>(i % 3) * 3.f), 0.f, -30.f + static_cast<float>(i) * 13.f};
    Shape("TreeTrunk " + std::to_string(i), valley, engine::PrimitiveMesh::Cylinder, at + glm::vec3(0.f, 1.f, 0.f),
          {0.5f, 1.f, 0.5f}, {0.35f, 0.24f, 0.14f, 1.f});
    Shape("TreeTop " + std::to_string(i), valley, engine::PrimitiveMesh::Cone, at + glm::vec3(0.f, 2.f, 0.f),
          {3.f, 5.f, 3.f}, {0.16f, 0.4f, 0.18f, 1.f});
  }
  for (int i = 0; i < 3; ++i)
    Shape("Hill " + std::to_string(i), valley, engine::PrimitiveMesh::Sphere,
          {-60.f + static_cast<float>(i) * 60.f, -8.f, 120.f}, {70.f, 40.f, 50.f}, {0.3f, 0.4f, 0.24f, 1.f});
}

engine::GameObject* BuildRain() {
  auto* rain = engine::GameObject::Create("Rain");
  rain->transform().localPosition = {0.f, 20.f, 10.f};
  auto* drops = rain->AddComponent<engine::ParticleSystem>();
  drops->main.startColor = {0.7f, 0.75f, 0.85f, 0.6f};
  drops->main.startSize = 0.1f;
  drops->main.startSpeed = 18.f;
  drops->main.startLifetime = 1.2f;
  drops->emission.rateOverTime = 400.f;
  rain->SetActive(false);
  return rain;
}

// The bus, with the drive along the road that starts with the engine.
engine::TweenAnimation* BuildBus() {
  auto* bus = engine::GameObject::Create("IntroBus");
  bus->transform().localPosition = kBusStart;
  kit::BuildBusBody(*bus, LoadBusData(), kit::Paint("BusPaint"), kit::Paint("DoorPaint"));
  auto* drive = bus->AddComponent<engine::TweenAnimation>();
  drive->id = "introBusDrive";
  drive->effect = engine::TweenEffect::Move;
  drive->from = kBusStart;
  drive->endValue = kBusEnd;
  drive->duration = static_cast<float>(T::kEnd - T::kBusStarts);
  drive->ease = engine::Ease::InOutSine;
  drive->autoplay = false;
  return drive;
}

// The driver waving at the roadside; movingDriverChapi shows him for a while.
void BuildDriverFigure() {
  auto* figure = engine::GameObject::Create("movingDriverChapi");
  auto* driver = engine::GameObject::Create("driverContainer", figure);
  driver->transform().localPosition = {5.5f, 0.f, 20.f};
  Shape("Body", driver, engine::PrimitiveMesh::Capsule, {0.f, 1.f, 0.f}, {0.6f, 0.5f, 0.6f},
        {0.2f, 0.3f, 0.6f, 1.f});
  Shape("Head", driver, engine::PrimitiveMesh::Sphere, {0.f, 1.85f, 0.f}, {0.4f, 0.4f, 0.4f},
        {0.9f, 0.72f, 0.56f, 1.f});
  driver->SetActive(false);
  figure->AddComponent<game::movingDriverChapi>()->driverContainer = driver;
}

// The view: a brain on the rig shows the live shot; the camera inside it carries the shake.
void BuildCameraRig(OffroadIntroManager& manager) {
  auto* rig = engine::GameObject::Create("IntroCameraRig");
  rig->AddComponent<engine::CameraBrain>()->defaultBlend.curve = engine::BlendCurve::Cut;
  auto* camera = engine::GameObject::Create("IntroCamera", rig);
  camera->tag = engine::Camera::kMainCameraTag;
  camera->AddComponent<engine::Camera>()->farClipPlane = 600.f;
  auto* shake = camera->AddComponent<engine::TweenAnimation>();
  shake->id = "shake1";
  shake->effect = engine::TweenEffect::ShakePosition;
  shake->strength = {0.25f, 0.25f, 0.f};
  shake->duration = 0.8f;
  shake->autoplay = false;
  manager.startcamshake = shake;
}

engine::GameObject* Shot(const std::string& name, glm::vec3 position, glm::vec3 lookAt) {
  auto* shot = engine::GameObject::Create(name);
  shot->transform().localPosition = position;
  shot->transform().LookAt(lookAt);
  shot->AddComponent<engine::VirtualCamera>();
  shot->SetActive(false);
  return shot;
}

void Show(engine::Timeline& timeline, engine::GameObject* object, double from, double to) {
  auto& track = timeline.AddTrack<engine::ActivationTrack>(object->name);
  track.target = object;
  track.AddClip(from, to - from);
}

void BuildTimeline(OffroadIntroManager& manager, const OffroadIntroTexts& texts, engine::TweenAnimation& busDrive,
                   engine::GameObject& rain) {
  auto* player = engine::GameObject::Create("IntroTimeline")->AddComponent<engine::CutScenePlayer>();
  engine::Timeline& timeline = player->timeline;
  timeline.SetFixedDuration(T::kEnd);

  Show(timeline, Shot("shotBusStart", {7.f, 2.2f, -52.f}, kBusStart + glm::vec3(0.f, 1.5f, 0.f)), 0.0, T::kFirstCut);
  Show(timeline, Shot("shotDriver", {9.f, 1.8f, 12.f}, {5.5f, 1.5f, 20.f}), T::kFirstCut, T::kSecondCut);
  Show(timeline, Shot("shotRainyRoad", {-8.f, 6.f, 20.f}, {0.f, 1.f, 55.f}), T::kSecondCut, T::kEnd);
  Show(timeline, texts.titleText, 1.0, 5.0);
  Show(timeline, &rain, T::kRainStarts, T::kEnd);
  Show(timeline, texts.skipButton, 0.0, T::kLeaving);

  auto& lines = timeline.AddTrack<game::SubtitleTrack>("Subtitles");
  lines.binding = texts.subtitleText;
  lines.AddSubtitle(T::kFirstCut + 0.3, 2.7, "Driver: Hold on, the road gets rough from here.", kLine, kLineFade,
                    kLineFade);
  lines.AddSubtitle(T::kSecondCut + 0.3, 3.0, "Driver: Rain ahead. Take it slow on the mud.", kLine, kLineFade,
                    kLineFade);

  OffroadIntroManager* m = &manager;
  auto& markers = timeline.AddTrack<engine::MarkerTrack>("Intro markers");
  markers.AddMarker("FadeIN", 0.0).onReached.Add(m, &OffroadIntroManager::FadeIN);
  markers.AddMarker("Startbus", T::kBusStarts).onReached.Add(m, &OffroadIntroManager::Startbus);
  markers.AddMarker("Drive off", T::kBusStarts).onReached.Add(&busDrive, &engine::TweenAnimation::Play);
  markers.AddMarker("FadeInOut", T::kFirstCut - kCutFade).onReached.AddBound(m, [m] { m->FadeInOut(kCutFade); });
  markers.AddMarker("TransitionPlayTransInOut", T::kRainStarts - 0.5)
      .onReached.Add(m, &OffroadIntroManager::TransitionPlayTransInOut);
  markers.AddMarker("RainyEnvironmentActive", T::kRainStarts)
      .onReached.Add(m, &OffroadIntroManager::RainyEnvironmentActive);
  markers.AddMarker("FadeInOut", T::kSecondCut - kCutFade).onReached.AddBound(m, [m] { m->FadeInOut(kCutFade); });
  markers.AddMarker("TransitionPlayTransIn", T::kLeaving).onReached.Add(m, &OffroadIntroManager::TransitionPlayTransIn);
  markers.AddMarker("LoadNextScene", T::kEnd).onReached.Add(m, &OffroadIntroManager::LoadNextScene);
}

}  // namespace

void BuildOffroadIntroScene(engine::Scene&) {
  auto* manager = engine::GameObject::Create("OffroadIntroManager")->AddComponent<OffroadIntroManager>();
  BuildLighting(*manager);
  BuildValley();
  engine::GameObject* rain = BuildRain();
  engine::TweenAnimation* busDrive = BuildBus();
  BuildDriverFigure();
  BuildCameraRig(*manager);
  const OffroadIntroTexts texts = BuildOffroadIntroUi(*manager);
  BuildTimeline(*manager, texts, *busDrive, *rain);
}

}  // namespace scenes
