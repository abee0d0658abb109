/*
 * Builds a railway crossing on a straight of the road and links bus, train and barriers through
 * trigger zones. The parts are placed from one CrossingFrame, so rails, track, posts and zones
 * agree on where the rails meet the road and which way they run. The bus entering the stop zone
 * switches the train on; the train then meets the bell zone, which lowers the barriers, and the
 * clear zone, which raises them. The track is built before the train, and the train before the
 * flagman and the handlers that refer to it.
 */
#include "scenes/level_crossing_builder.h"

#include "level/ai_train_triggerevent.h"
#include "level/cart_manager.h"
#include "level/cinematic_blend_trigger_custom.h"
#include "level/hand_ik_control.h"
#include "level/play_animation_with_nama.h"
#include "level/rotate_tyres.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/media/light.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/camera_track_cart.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/kit/look.h"
#include "scenes/level_cinematics_parts.h"
#include "scenes/level_route.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace scenes {

namespace {

constexpr float kRailGauge = 1.5f;      // m
// From its start 120 m out, the nose has 57 m to go to the bell zone's near face, about 3.2 s at
// 18 m/s.
constexpr float kBellDistance = 60.f;   // m before the road where the train rings the bell
constexpr float kClearDistance = 45.f;  // m past the road where its last wagon has cleared the crossing
constexpr int kWagons = 3;
constexpr float kWagonLength = kCrossingTrainLength / kWagons;
constexpr float kWheelRadius = 0.5f;    // m
// At 18 m/s a 0.5 m wheel turns 36 radians a second, about 2063 degrees, so the offset comes to
// about 34.4 degrees a frame.
constexpr float kFrameRate = 60.f;      // frames a second the wheels' spin is set for

struct CrossingFrame {
  glm::vec3 at;       // on the ground where the rails cross the centre line
  glm::vec3 roadDir;  // the way the bus drives
  glm::vec3 railDir;  // the way the train runs
  float railHeading;
  float halfRoad;
};

void BuildRails(engine::GameObject& crossing, const CrossingFrame& f) {
  auto steel = kit::Paint("Rail");
  // The rails lie 0.75 m each side of the crossing point; each box is 240 m long on its own Z
  // axis, which railHeading turns along the railway.
  for (float side : {-0.5f, 0.5f})
    AddShape(crossing, side < 0.f ? "RailLeft" : "RailRight", engine::PrimitiveMesh::Box,
             f.at + f.roadDir * (side * kRailGauge) + glm::vec3(0.f, 0.06f, 0.f),
             {0.12f, 0.12f, 2.f * kCrossingRailReach}, steel, f.railHeading);
}

// Copied by value into the zones' handlers, which run after the builder has returned, so each
// reference is tested before use.
struct Barriers {
  engine::Ref<engine::GameObject> down, up, lights;
  void Lower(bool lowered) const {
    if (down) down->SetActive(lowered);
    if (up) up->SetActive(!lowered);
    if (lights) lights->SetActive(lowered);
  }
};

// Arms across the road when down, upright when up; red lamps on the posts.
Barriers BuildBarriers(engine::GameObject& crossing, const CrossingFrame& f, const LevelPalette& palette) {
  engine::GameObject* barriers = engine::GameObject::Create("Barriers", &crossing);
  engine::GameObject* down = engine::GameObject::Create("BarrierDown", barriers);
  engine::GameObject* up = engine::GameObject::Create("BarrierUp", barriers);
  engine::GameObject* lights = engine::GameObject::Create("WarningLights", &crossing);
  auto stripes = kit::Paint("CrossingBarrier");
  // The posts stand diagonally opposite: one 6 m before the rails on the side the train comes
  // from, the other 6 m beyond them on the far side.
  for (float side : {-1.f, 1.f}) {
    const char* name = side < 0.f ? "Left" : "Right";
    const glm::vec3 post = f.at + f.roadDir * (side * 6.f) + f.railDir * (side * (f.halfRoad + 0.8f));
    AddShape(*barriers, std::string("Post") + name, engine::PrimitiveMesh::Box, post + glm::vec3(0.f, 0.6f, 0.f),
             {0.3f, 1.2f, 0.3f}, palette.kerb);
    // On a 10 m road the post is 5.8 m from the centre line and the arm 5 m long, so it ends 0.8 m
    // short of the middle.
    AddShape(*down, std::string("Arm") + name, engine::PrimitiveMesh::Box,
             post - f.railDir * (side * f.halfRoad * 0.5f) + glm::vec3(0.f, 1.1f, 0.f), {0.15f, 0.15f, f.halfRoad},
             stripes, f.railHeading);
    AddShape(*up, std::string("Arm") + name, engine::PrimitiveMesh::Box,
             post + glm::vec3(0.f, 1.2f + f.halfRoad * 0.5f, 0.f), {0.15f, f.halfRoad, 0.15f}, stripes);
    auto* lamp = AddPoint(*lights, std::string("Lamp") + name, post + glm::vec3(0.f, 2.f, 0.f))
                     ->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Point;
    lamp->color = {1.f, 0.1f, 0.05f, 1.f};
    lamp->intensity = 1.5f;
    lamp->range = 12.f;
  }
  Barriers out{down, up, lights};
  // Starts with the arms up and the lamps off; without this both sets of arms would show until the
  // bell zone fires.
  out.Lower(false);
  return out;
}

// The engine and its wagons behind it, on a cart along the railway; the
// wheels spin with the cart's speed.
engine::GameObject* BuildTrain(engine::GameObject& crossing, const CrossingFrame& f, const LevelCrossing& data,
                               engine::WaypointPath* track) {
  engine::GameObject* train = engine::GameObject::Create("Train", &crossing);
  train->tag = game::AiTrainTriggerevent::kAiTag;
  train->AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* box = train->AddComponent<engine::BoxCollider>();
  // The collider covers just the engine's 14 m, running back from the train's origin at its nose,
  // so it is the engine that enters the zones and not a wagon.
  box->size = {3.f, 4.f, kWagonLength};
  box->center = {0.f, 2.f, -kWagonLength * 0.5f};
  auto* cart = train->AddComponent<engine::CameraTrackCart>();
  cart->track = track;
  cart->speed = data.trainSpeed;
  train->AddComponent<game::CartManager>();

  auto livery = kit::Paint("Train");
  auto rubber = kit::Paint("TrainWheel");
  auto* tyres = train->AddComponent<game::RotateTyres>();
  tyres->buscart = cart;
  // Degrees a frame that roll the wheels at the train's speed.
  tyres->RotateOffset = {glm::degrees(data.trainSpeed / kWheelRadius) / kFrameRate, 0.f, 0.f};
  for (int w = 0; w < kWagons; ++w) {
    // The middles lie 7, 21 and 35 m behind the nose, and bodies of 13 m leave 1 m between them.
    const float middle = -kWagonLength * (static_cast<float>(w) + 0.5f);
    AddShape(*train, w == 0 ? "Engine" : "Wagon " + std::to_string(w), engine::PrimitiveMesh::Box,
             {0.f, 2.2f, middle}, {3.f, 3.6f, kWagonLength - 1.f}, livery);
    for (float along : {-0.35f, 0.35f})
      for (float side : {-1.f, 1.f}) {
        engine::GameObject* wheel =
            AddPoint(*train, "Wheel " + std::to_string(tyres->Tyres.size()),
                     {side * 1.3f, kWheelRadius, middle + along * kWagonLength});
        // The cylinder is tipped on its side as a child, so the wheel point that RotateTyres is
        // given keeps its X axis across the train.
        AddShape(*wheel, "Tyre", engine::PrimitiveMesh::Cylinder, {0.f, 0.f, 0.f},
                 {2.f * kWheelRadius, 0.2f, 2.f * kWheelRadius}, rubber)
            ->transform()
            .localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
        tyres->Tyres.emplace_back(wheel);
      }
  }
  // The parts are laid out while the train stands unturned at the origin; only then is it moved as
  // a whole to the track's first point.
  train->transform().SetPosition(f.at - f.railDir * kCrossingRailReach);
  train->transform().SetEulerAngles({0.f, f.railHeading, 0.f});
  train->SetActive(false);
  return train;
}

// A railwayman beside the road, flag raised, watching the train go by.
void BuildFlagman(engine::GameObject& crossing, const CrossingFrame& f, engine::GameObject& train,
                  const LevelPalette& palette) {
  const glm::vec3 at = f.at - f.roadDir * 4.f + f.railDir * (f.halfRoad + 4.f);
  engine::GameObject* man = AddPoint(crossing, "Flagman", at, DirectionHeading(-f.railDir));
  AddShape(*man, "Body", engine::PrimitiveMesh::Capsule, {0.f, 0.9f, 0.f}, {0.5f, 1.8f, 0.5f}, palette.person);
  engine::GameObject* flag = AddPoint(*man, "FlagTip", {0.4f, 2.3f, 0.2f});
  AddShape(*flag, "Flag", engine::PrimitiveMesh::Box, {0.f, 0.f, 0.f}, {0.05f, 0.4f, 0.6f}, kit::Paint("Flag"));
  auto* animator = man->AddComponent<engine::Animator>();
  auto* wave = man->AddComponent<game::PlayAnimationWithNama>();
  wave->animator = animator;
  wave->anim_Name = "WaveFlag";
  auto* ik = man->AddComponent<game::HandIkControl>();
  ik->ikActive = true;
  ik->rightHandObj = flag;
  ik->lookObj = &train;
}

}  // namespace

void BuildLevelCrossing(engine::GameObject& parent, const LevelCrossing& data, const LevelRoute& route,
                        const LevelPalette& palette) {
  engine::GameObject* crossing = engine::GameObject::Create("Crossing", &parent);
  CrossingFrame f;
  f.at = {data.at.x, 0.f, data.at.z};
  // A 1 m box at the point finds the straight that the rails cross; when none holds it, the first
  // straight gives the direction.
  f.roadDir = route.Direction(route.StraightHolding(engine::Bounds(f.at, {1.f, 1.f, 1.f})).value_or(0));
  // A quarter turn to the right: a road along +Z gives rails along +X, heading 90, so the train
  // comes from the driver's left.
  f.railDir = {f.roadDir.z, 0.f, -f.roadDir.x};
  f.railHeading = DirectionHeading(f.railDir);
  f.halfRoad = route.width * 0.5f;

  BuildRails(*crossing, f);
  auto* track = AddPoint(*crossing, "railPath", {0.f, 0.f, 0.f})->AddComponent<engine::WaypointPath>();
  // The path's object stands at the origin, so its local points can be given as world positions.
  track->localPoints = {f.at - f.railDir * kCrossingRailReach, f.at + f.railDir * kCrossingRailReach};
  const Barriers barriers = BuildBarriers(*crossing, f, palette);
  engine::GameObject* train = BuildTrain(*crossing, f, data, track);
  BuildFlagman(*crossing, f, *train, palette);

  auto* bell = AddTriggerZone(*crossing, "BellZone", engine::Bounds(f.at - f.railDir * kBellDistance, {6.f, 6.f, 6.f}))
                   ->AddComponent<game::AiTrainTriggerevent>();
  bell->onTriggerEnter.AddBound(bell, [barriers] { barriers.Lower(true); });
  // The zone's centre is 87 m past the road, so a nose there puts the last wagon's end 45 m past.
  // The nose meets the near face after 204 m, about 11.3 s at 18 m/s, just within the default 12 s
  // scene.
  const glm::vec3 clearAt = f.at + f.railDir * (kClearDistance + kCrossingTrainLength);
  auto* clear = AddTriggerZone(*crossing, "ClearZone", engine::Bounds(clearAt, {6.f, 6.f, 6.f}))
                    ->AddComponent<game::AiTrainTriggerevent>();
  engine::Ref<game::CartManager> speeds = train->GetComponent<game::CartManager>();
  clear->onTriggerEnter.AddBound(clear, [barriers, speeds] {
    barriers.Lower(false);
    if (speeds) speeds->DubelSpped();
  });

  // The bus waits short of the rails while the camera watches the train go by.
  engine::GameObject* holder = engine::GameObject::Create("CutScene Crossing", crossing);
  auto* trigger = AddTriggerZone(*holder, "Zone", data.stopZone)->AddComponent<game::CinematicBlendTriggerCustom>();
  trigger->cMListBlend = AddCutSceneShots(*holder, data.shots);
  trigger->sceneTime = data.sceneTime;
  trigger->stopBus = true;
  engine::Ref<engine::GameObject> trainRef = train;
  // The same zone holds the bus and releases the train, so the two need no separate timer.
  trigger->onTriggerEnter.AddBound(trigger, [trainRef] {
    if (trainRef) trainRef->SetActive(true);
  });
}

}  // namespace scenes
