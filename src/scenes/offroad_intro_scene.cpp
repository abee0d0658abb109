/*
 * Builds the offroad intro: a valley, a bus, a driver, rain and a camera rig, with one timeline
 * that runs them. The objects are made first, most of the moving ones idle or inactive, because
 * the timeline keeps pointers to them. Activation tracks then switch shots, title, rain and the
 * Skip button on and off, a subtitle track writes the lines, and markers call the manager for
 * fades, lighting and the next scene. The shared times in OffroadIntroTimes keep these in step.
 */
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
#include "scenes/kit/prop_kit.h"
#include "scenes/level_data.h"
#include "scenes/offroad_intro_ui.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

using game::OffroadIntroManager;
using T = OffroadIntroTimes;

// The bus covers 110 m along z. The dirt road runs from -65 to 95, so both ends of the drive lie
// on it.
constexpr glm::vec3 kBusStart{0.f, 0.f, -40.f};
constexpr glm::vec3 kBusEnd{0.f, 0.f, 70.f};
constexpr glm::vec4 kLine{1.f, 1.f, 1.f, 1.f};
constexpr double kLineFade = 0.4;
constexpr float kCutFade = 1.f;  // each half of a fade-in-out cut

void BuildLighting(OffroadIntroManager& manager) {
  manager.dayskybox = kit::Paint("SkyDay");
  manager.raintskybox = kit::Paint("SkyRain");
  auto* sun = engine::GameObject::Create("directionallight");
  sun->transform().localPosition = {0.f, 40.f, 0.f};
  // A directional light has the same direction everywhere, so the position above serves only to
  // work out the angle: down and towards positive x and z.
  sun->transform().LookAt({10.f, 0.f, 20.f});
  manager.directionallight = sun->AddComponent<engine::Light>();
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.fog = true;
  settings.fogDensity = 0.008f;
}

// Hills, a dirt road, trees and the rain that the rain lighting comes with.
void BuildValley() {
  auto* valley = engine::GameObject::Create("Valley");
  kit::Build(*valley, kit::ShapeDef{.name = "Ground",
                                    .mesh = engine::PrimitiveMesh::Plane,
                                    .centre = {0.f, -0.05f, 10.f},
                                    .size = {30.f, 1.f, 30.f},
                                    .paint = "IntroGrass"});
  kit::Build(
      *valley,
      kit::ShapeDef{.name = "DirtRoad", .centre = {0.f, 0.f, 15.f}, .size = {7.f, 0.05f, 160.f}, .paint = "Dirt"});
  for (int i = 0; i < 8; ++i) {
    // Trees alternate sides, 9, 12 or 15 m from the middle, every 13 m along the road. Tree 0
    // stands at x = -9, z = -30 and tree 1 at x = 12, z = -17. The road reaches 3.5 m to each
    // side, so even the nearest row stays clear of it.
    const float side = i % 2 == 0 ? -1.f : 1.f;
    const glm::vec3 at{side * (9.f + static_cast<float>(i % 3) * 3.f), 0.f, -30.f + static_cast<float>(i) * 13.f};
    kit::Build(*valley, kit::ShapeDef{.name = "TreeTrunk " + std::to_string(i),
                                      .mesh = engine::PrimitiveMesh::Cylinder,
                                      .centre = at + glm::vec3(0.f, 1.f, 0.f),
                                      .size = {0.5f, 1.f, 0.5f},
                                      .paint = "Trunk"});
    kit::Build(*valley, kit::ShapeDef{.name = "TreeTop " + std::to_string(i),
                                      .mesh = engine::PrimitiveMesh::Cone,
                                      .centre = at + glm::vec3(0.f, 2.f, 0.f),
                                      .size = {3.f, 5.f, 3.f},
                                      .paint = "Leaves"});
  }
  // The hills are centred below ground at x = -60, 0 and 60, so only their domes rise behind the
  // end of the road.
  for (int i = 0; i < 3; ++i)
    kit::Build(*valley, kit::ShapeDef{.name = "Hill " + std::to_string(i),
                                      .mesh = engine::PrimitiveMesh::Sphere,
                                      .centre = {-60.f + static_cast<float>(i) * 60.f, -8.f, 120.f},
                                      .size = {70.f, 40.f, 50.f},
                                      .paint = "IntroHill"});
}

engine::GameObject* BuildRain() {
  auto* rain = engine::GameObject::Create("Rain");
  rain->transform().localPosition = {0.f, 20.f, 10.f};
  auto* drops = rain->AddComponent<engine::ParticleSystem>();
  drops->main.startColor = {0.7f, 0.75f, 0.85f, 0.6f};
  drops->main.startSize = 0.1f;
  drops->main.startSpeed = 18.f;
  // At 18 m/s a drop covers 21.6 m in its 1.2 s, enough for the 20 m between the emitter and the
  // ground. At 400 a second, about 480 drops are alive at once.
  drops->main.startLifetime = 1.2f;
  drops->emission.rateOverTime = 400.f;
  // Rain waits inactive; the timeline switches it on at kRainStarts.
  rain->SetActive(false);
  return rain;
}

// The bus, with the drive along the road that starts with the engine.
engine::TweenAnimation* BuildBus() {
  auto* bus = engine::GameObject::Create("IntroBus");
  bus->transform().localPosition = kBusStart;
  kit::BuildBusBody(*bus, LoadBusData(), kit::Paint("BusPaint"), kit::Paint("DoorPaint"));
  kit::ShowRouteBoard(*bus, kit::Paint("BusSignOffRoad"));
  auto* drive = bus->AddComponent<engine::TweenAnimation>();
  drive->id = "introBusDrive";
  drive->effect = engine::TweenEffect::Move;
  drive->from = kBusStart;
  drive->endValue = kBusEnd;
  // The drive takes all the time left after the start, so the bus reaches its end point just as
  // the timeline ends. Moving either time changes the bus's speed.
  drive->duration = static_cast<float>(T::kEnd - T::kBusStarts);
  drive->ease = engine::Ease::InOutSine;
  // The "Drive off" marker starts this tween.
  drive->autoplay = false;
  return drive;
}

// The driver waving at the roadside; movingDriverChapi shows him for a while.
void BuildDriverFigure() {
  auto* figure = engine::GameObject::Create("movingDriverChapi");
  auto* driver = engine::GameObject::Create("driverContainer", figure);
  driver->transform().localPosition = {5.5f, 0.f, 20.f};
  kit::Build(*driver, kit::ShapeDef{.name = "Body",
                                    .mesh = engine::PrimitiveMesh::Capsule,
                                    .centre = {0.f, 1.f, 0.f},
                                    .size = {0.6f, 0.5f, 0.6f},
                                    .paint = "DriverUniform"});
  kit::Build(*driver, kit::ShapeDef{.name = "Head",
                                    .mesh = engine::PrimitiveMesh::Sphere,
                                    .centre = {0.f, 1.85f, 0.f},
                                    .size = {0.4f, 0.4f, 0.4f},
                                    .paint = "Person"});
  driver->SetActive(false);
  // The script sits on the outer object, which stays active. On the hidden container it would not
  // run and could not bring the driver into view.
  figure->AddComponent<game::movingDriverChapi>()->driverContainer = driver;
}

// The view: a brain on the rig shows the live shot; the camera inside it carries the shake.
void BuildCameraRig(OffroadIntroManager& manager) {
  auto* rig = engine::GameObject::Create("IntroCameraRig");
  // Shots change with a hard cut; the softening comes from the screen fades timed around each cut.
  rig->AddComponent<engine::CameraBrain>()->defaultBlend.curve = engine::BlendCurve::Cut;
  auto* camera = engine::GameObject::Create("IntroCamera", rig);
  camera->tag = engine::Camera::kMainCameraTag;
  camera->AddComponent<engine::Camera>()->farClipPlane = 600.f;
  // The shake moves the inner camera relative to the rig. On the rig itself it would compete with
  // the brain, which sets the rig's position from the live shot. It shakes sideways and up and
  // down, with no movement in depth.
  auto* shake = camera->AddComponent<engine::TweenAnimation>();
  shake->id = "shake1";
  shake->effect = engine::TweenEffect::ShakePosition;
  shake->strength = {0.25f, 0.25f, 0.f};
  shake->duration = 0.8f;
  shake->autoplay = false;
  manager.startcamshake = shake;
}

// An inactive virtual camera, placed before it is aimed because LookAt depends on the position. It
// goes live while its activation clip runs.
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

  // The three shots meet end to end from 0 to kEnd, so one is live at every moment and the brain
  // is never left without a view.
  Show(timeline, Shot("shotBusStart", {7.f, 2.2f, -52.f}, kBusStart + glm::vec3(0.f, 1.5f, 0.f)), 0.0, T::kFirstCut);
  Show(timeline, Shot("shotDriver", {9.f, 1.8f, 12.f}, {5.5f, 1.5f, 20.f}), T::kFirstCut, T::kSecondCut);
  Show(timeline, Shot("shotRainyRoad", {-8.f, 6.f, 20.f}, {0.f, 1.f, 55.f}), T::kSecondCut, T::kEnd);
  Show(timeline, texts.titleText, 1.0, 5.0);
  Show(timeline, &rain, T::kRainStarts, T::kEnd);
  // Skip goes away when the closing transition begins, so it cannot be pressed while the scene is
  // already leaving.
  Show(timeline, texts.skipButton, 0.0, T::kLeaving);

  auto& lines = timeline.AddTrack<game::SubtitleTrack>("Subtitles");
  lines.binding = texts.subtitleText;
  // Each line starts 0.3 s after its cut. This one lasts 2.7 s and so ends 3 s after the first
  // cut; its fades lie within that time.
  lines.AddSubtitle(T::kFirstCut + 0.3, 2.7, "Driver: Hold on, the road gets rough from here.", kLine, kLineFade,
                    kLineFade);
  lines.AddSubtitle(T::kSecondCut + 0.3, 3.0, "Driver: Rain ahead. Take it slow on the mud.", kLine, kLineFade,
                    kLineFade);

  OffroadIntroManager* m = &manager;
  auto& markers = timeline.AddTrack<engine::MarkerTrack>("Intro markers");
  markers.AddMarker("FadeIN", 0.0).onReached.Add(m, &OffroadIntroManager::FadeIN);
  markers.AddMarker("Startbus", T::kBusStarts).onReached.Add(m, &OffroadIntroManager::Startbus);
  // Shares its time with "Startbus", so the manager's reaction and the bus's movement begin
  // together.
  markers.AddMarker("Drive off", T::kBusStarts).onReached.Add(&busDrive, &engine::TweenAnimation::Play);
  // Starts one fade half ahead of the cut, so the screen is covered when the shot changes. The
  // lambda is there to pass the fade time, which a plain method binding has no place for.
  markers.AddMarker("FadeInOut", T::kFirstCut - kCutFade).onReached.AddBound(m, [m] { m->FadeInOut(kCutFade); });
  markers.AddMarker("TransitionPlayTransInOut", T::kRainStarts - 0.5)
      .onReached.Add(m, &OffroadIntroManager::TransitionPlayTransInOut);
  // The same moment as the rain's activation clip, so drops and rain lighting arrive together,
  // half a second into the transition started by the marker before it.
  markers.AddMarker("RainyEnvironmentActive", T::kRainStarts)
      .onReached.Add(m, &OffroadIntroManager::RainyEnvironmentActive);
  markers.AddMarker("FadeInOut", T::kSecondCut - kCutFade).onReached.AddBound(m, [m] { m->FadeInOut(kCutFade); });
  markers.AddMarker("TransitionPlayTransIn", T::kLeaving).onReached.Add(m, &OffroadIntroManager::TransitionPlayTransIn);
  // Sits on the timeline's very last moment, so shortening the fixed duration without moving kEnd
  // would leave this marker out of reach.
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
  // The UI must exist before the timeline, which binds its subtitle text and shows its title and
  // Skip button.
  const OffroadIntroTexts texts = BuildOffroadIntroUi(*manager);
  BuildTimeline(*manager, texts, *busDrive, *rain);
}

}  // namespace scenes
