#include "scenes/level_road_rules_builder.h"

#include "level/checkpoint_manager.h"
#include "level/police_challan_trigger.h"
#include "level/rotate_checkpoint.h"
#include "level/sign_trigger_object.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/take_screenshot.h"
#include "level/timer.h"
#include "level/trafic_sign_manager.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/render_texture.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/sound_data.h"
#include "scenes/asset_paths.h"
#include "scenes/kit/look.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_plan.h"
#include "scenes/level_scene_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/road_sign_table.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenes {

namespace {

using game::TrafficSign;

constexpr float kPostHeight = 3.2f;       // m, of a sign post and a camera pole
constexpr float kRoadsideGap = 1.2f;      // m from the kerb to a post
constexpr float kCameraHeight = 5.f;      // m, of the photo camera above the road
constexpr float kCameraAhead = 6.f;       // m the photo camera stands past its zone's centre, looking back
constexpr float kCameraReach = 3.f;       // m its arm reaches out over the road
constexpr float kBusAtPhoto = 7.f;        // m before the zone's centre the bus's middle is when the photo is taken
constexpr float kBarrierAhead = 16.f;     // m from the police zone's centre to the barrier
constexpr float kRingHeight = 4.f;        // m of a ring's trigger
constexpr float kRingDepth = 1.f;         // m along the road
constexpr float kRingSize = 3.f;          // m across the ring
constexpr float kRingSpin = 2.f;          // degrees per frame
constexpr int kPopupSortingOrder = -1;    // under the HUD's panels and fader

struct RoadRulesLook {
  std::shared_ptr<engine::Material> post, board, camera, police, lightBar, barrier, officer, ring, signBlue, signWhite,
      signBlack;

  static RoadRulesLook Make() {
    return {kit::Paint("SignPost"), kit::Paint("SignBoard"), kit::Paint("SpeedCamera"), kit::Paint("PoliceCar"),
            kit::Paint("LightBar"), kit::Paint("Barrier"),   kit::Paint("Officer"),     kit::Paint("CheckPointRing"),
            kit::Paint("SignBlue"), kit::Paint("SignWhite"), kit::Paint("SignBlack")};
  }
};

glm::vec3 RightOf(const glm::vec3& forward) { return {forward.z, 0.f, -forward.x}; }

// A trigger zone standing on `zone`, facing along the road.
engine::GameObject* AddZone(engine::GameObject& parent, const std::string& name, const RoadRuleZoneBox& zone) {
  engine::GameObject* o = AddPoint(parent, name, zone.box.center, DirectionHeading(zone.forward));
  const glm::vec3 size = zone.box.size();
  auto* collider = o->AddComponent<engine::BoxCollider>();
  collider->isTrigger = true;
  collider->size = zone.forward.x != 0.f ? glm::vec3(size.z, size.y, size.x) : size;
  return o;
}

// The board on top of a post, its face towards the bus, with a rim round it.
void AddSignBoard(engine::GameObject& post, SignBoard face, const RoadRulesLook& look) {
  const glm::vec3 at{0.f, kPostHeight + 0.4f, 0.f};
  engine::GameObject* board = nullptr;
  engine::GameObject* rim = nullptr;
  glm::quat turn{1.f, 0.f, 0.f, 0.f};
  switch (face) {
    case SignBoard::Turn:  // a disc: a cylinder stood up to face along the road
      board = AddShape(post, "Board", engine::PrimitiveMesh::Cylinder, at, {1.1f, 0.04f, 1.1f}, look.signBlue);
      rim = AddShape(post, "Rim", engine::PrimitiveMesh::Cylinder, at, {1.22f, 0.03f, 1.22f}, look.signWhite);
      turn = glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));
      break;
    case SignBoard::Warning:  // a diamond: a square turned on its corner
      board = AddShape(post, "Board", engine::PrimitiveMesh::Box, at, {0.9f, 0.9f, 0.06f}, look.board);
      rim = AddShape(post, "Rim", engine::PrimitiveMesh::Box, at, {1.02f, 1.02f, 0.04f}, look.signBlack);
      turn = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 0.f, 1.f));
      break;
    case SignBoard::Information:
      board = AddShape(post, "Board", engine::PrimitiveMesh::Box, at, {1.f, 1.25f, 0.06f}, look.signBlue);
      rim = AddShape(post, "Rim", engine::PrimitiveMesh::Box, at, {1.12f, 1.37f, 0.04f}, look.signWhite);
      break;
  }
  board->transform().localRotation = turn;
  rim->transform().localRotation = turn;
}

void BuildSigns(engine::GameObject& root, const LevelData& level, const RoadRulesLook& look) {
  const RoadRulesData& rules = level.roadRules;
  for (std::size_t i = 0; i < rules.signs.size(); ++i) {
    const RoadSignZone& sign = rules.signs[i];
    const std::optional<RoadRuleZoneBox> zone = RoadRuleZone(level.route, sign.at, kSignZoneDepth);
    if (!zone) continue;
    engine::GameObject* o = AddZone(root, "Sign " + std::to_string(i), *zone);
    o->tag = "Sign";
    o->AddComponent<game::SignTriggerObject>()->traficsign = static_cast<TrafficSign>(sign.sign);
    // The post stands on the kerb of the driving side, its board facing the
    // bus; it stays when the zone is used up.
    const glm::vec3 kerb = RightOf(zone->forward) * (level.route.width * 0.5f + kRoadsideGap);
    const glm::vec3 foot = glm::vec3(sign.at.x, 0.f, sign.at.z) + kerb;
    engine::GameObject* post = AddPoint(root, "SignPost " + std::to_string(i), foot, DirectionHeading(zone->forward));
    AddShape(*post, "Post", engine::PrimitiveMesh::Cylinder, {0.f, kPostHeight * 0.5f, 0.f},
             {0.12f, kPostHeight * 0.5f, 0.12f}, look.post);
    AddSignBoard(*post, RoadSigns()[static_cast<std::size_t>(std::clamp(sign.sign, 0, kRoadSignCount - 1))].board, look);
  }
}

// The police stop a camera arms, inactive until then.
engine::GameObject* BuildPoliceStop(engine::GameObject& root, const std::string& name, const LevelData& level,
                                    const glm::vec3& at, const RoadRulesLook& look) {
  engine::GameObject* stop = engine::GameObject::Create(name, &root);
  const std::optional<RoadRuleZoneBox> zone = RoadRuleZone(level.route, at, kPoliceZoneDepth);
  const glm::vec3 forward = zone->forward;
  const glm::vec3 right = RightOf(forward);
  const glm::vec3 ground{at.x, 0.f, at.z};
  const float kerb = level.route.width * 0.5f;
  const float heading = DirectionHeading(forward);

  engine::GameObject* trigger = AddZone(*stop, "PoliceChallanTrigger", *zone);
  auto* police = trigger->AddComponent<game::PoliceChallanTrigger>();

  // The officer waits on the kerb a little ahead, facing the road.
  const glm::vec3 officerAt = ground + right * (kerb + 1.f) + forward * 6.f;
  engine::GameObject* officer = AddPoint(*stop, "Officer", officerAt, heading - 90.f);
  AddShape(*officer, "Body", engine::PrimitiveMesh::Capsule, {0.f, 0.9f, 0.f}, {0.55f, 0.45f, 0.55f}, look.officer);
  AddShape(*officer, "Cap", engine::PrimitiveMesh::Box, {0.f, 1.85f, 0.f}, {0.35f, 0.1f, 0.35f}, look.police);
  auto* animator = officer->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState("Talking");
  police->p_animator = animator;

  engine::GameObject* car = AddPoint(*stop, "PoliceCar", ground + right * (kerb + 3.f) + forward * 12.f, heading);
  AddShape(*car, "Body", engine::PrimitiveMesh::Box, {0.f, 0.8f, 0.f}, {1.9f, 1.f, 4.6f}, look.police);
  AddShape(*car, "LightBar", engine::PrimitiveMesh::Box, {0.f, 1.4f, 0.f}, {1.2f, 0.2f, 0.4f}, look.lightBar);

  // The barrier holds the road until the fine is paid; it is only a sign to
  // the driver, the stop itself brakes the bus.
  engine::GameObject* barrier = AddPoint(*stop, "Barrier", ground + forward * kBarrierAhead, heading);
  AddShape(*barrier, "Bar", engine::PrimitiveMesh::Box, {0.f, 1.f, 0.f}, {level.route.width - 1.f, 0.3f, 0.3f},
           look.barrier);
  engine::Ref<engine::GameObject> cleared = barrier;
  police->onTriggerEnter.AddBound(police, [police, cleared] { police->AddObjectToDemolish(cleared.get()); });

  const glm::vec3 face = officerAt + glm::vec3(0.f, 1.6f, 0.f);
  // From the driving view (the first shot is moved there) round to the front
  // of the stopped bus, the officer at the kerb beside it.
  const glm::vec3 between = ground + right * (kerb * 0.5f) + forward * 4.f + glm::vec3(0.f, 1.6f, 0.f);
  police->cMListBlend = BuildShotList(
      *stop, "cMListBlend",
      {{ground - forward * 12.f + glm::vec3(0.f, 4.f, 0.f), face, 0.5f, 2.f},
       {ground + forward * 24.f - right * 2.f + glm::vec3(0.f, 3.f, 0.f), between, 30.f, 2.f}});
  stop->SetActive(false);
  return stop;
}

void BuildSpeedCameras(engine::GameObject& root, const LevelData& level, engine::GameObject& levelObject,
                       const RoadRulesLook& look) {
  const RoadRulesData& rules = level.roadRules;
  LevelPlan* plan = levelObject.GetComponent<LevelPlan>();
  for (std::size_t i = 0; i < rules.speedCameras.size(); ++i) {
    const SpeedCamera& camera = rules.speedCameras[i];
    const std::optional<RoadRuleZoneBox> zone = RoadRuleZone(level.route, camera.at, kSpeedCameraZoneDepth);
    if (!zone || !RoadRuleZone(level.route, camera.policeStop, kPoliceZoneDepth)) continue;
    const std::string index = std::to_string(i);
    engine::GameObject* o = AddZone(root, "SpeedCamera " + index, *zone);
    auto* shooter = o->AddComponent<game::TakeScreenshot>();
    shooter->policeContainer = BuildPoliceStop(root, "PoliceStop " + index, level, camera.policeStop, look);

    // The pole stands on the kerb past the zone; the camera on its arm looks
    // back over the road at the bus coming in.
    const glm::vec3 right = RightOf(zone->forward);
    const glm::vec3 ground{camera.at.x, 0.f, camera.at.z};
    const glm::vec3 pole = ground + right * (level.route.width * 0.5f + kRoadsideGap) + zone->forward * kCameraAhead;
    engine::GameObject* mast = AddPoint(root, "SpeedCameraPole " + index, pole, DirectionHeading(zone->forward));
    AddShape(*mast, "Pole", engine::PrimitiveMesh::Cylinder, {0.f, kCameraHeight * 0.5f, 0.f},
             {0.15f, kCameraHeight * 0.5f, 0.15f}, look.post);
    AddShape(*mast, "Arm", engine::PrimitiveMesh::Box, {-kCameraReach * 0.5f, kCameraHeight + 0.3f, 0.f},
             {kCameraReach, 0.12f, 0.12f}, look.post);
    AddShape(*mast, "Camera", engine::PrimitiveMesh::Box, {-kCameraReach, kCameraHeight, 0.f}, {0.5f, 0.4f, 0.8f},
             look.camera);
    // The lens sits just under the camera's housing, so the housing is not in the picture.
    const glm::vec3 lens = pole - right * kCameraReach + glm::vec3(0.f, kCameraHeight - 0.45f, 0.f);
    shooter->campos = AddLookingPoint(root, "campos " + index, lens,
                                      ground - zone->forward * kBusAtPhoto + glm::vec3(0.f, 1.6f, 0.f));
    if (plan) plan->speedCameras.push_back(level.route.DistanceOf(camera.at));
  }
}

void BuildCheckpointGroups(engine::GameObject& root, const LevelData& level, const RoadRulesLook& look) {
  const RoadRulesData& rules = level.roadRules;
  if (rules.checkpointGroups.empty()) return;
  engine::GameObject* managerObject = engine::GameObject::Create("Checkpoint_Manager", &root);
  auto* manager = managerObject->AddComponent<game::Checkpoint_Manager>();
  const std::vector<LevelRoute::Sample> line = level.route.CentreLine(1.f);
  for (std::size_t g = 0; g < rules.checkpointGroups.size(); ++g) {
    engine::GameObject* group = engine::GameObject::Create("CheckPoint_Parent " + std::to_string(g), managerObject);
    manager->CheckPoint_Parent.emplace_back(group);
    const std::vector<glm::vec3>& rings = rules.checkpointGroups[g];
    for (std::size_t k = 0; k < rings.size(); ++k) {
      const glm::vec3 at = rings[k];
      // The ring faces the way the road runs where it stands.
      glm::vec3 forward{0.f, 0.f, 1.f};
      const float distance = level.route.DistanceOf(at);
      for (std::size_t s = 0; s + 1 < line.size(); ++s)
        if (line[s + 1].distance >= distance) {
          const glm::vec3 d = line[s + 1].position - line[s].position;
          if (glm::length(d) > 0.f) forward = glm::normalize(d);
          break;
        }
      engine::GameObject* ring = AddPoint(*group, "CheckPoint " + std::to_string(k),
                                          {at.x, kRingHeight * 0.5f, at.z}, DirectionHeading(forward));
      ring->tag = "CheckPoint";
      auto* trigger = ring->AddComponent<engine::BoxCollider>();
      trigger->isTrigger = true;
      trigger->size = {level.route.width - 1.f, kRingHeight, kRingDepth};
      engine::GameObject* spinner = engine::GameObject::Create("Ring", ring);
      spinner->transform().localPosition = {0.f, at.y + 1.f - kRingHeight * 0.5f, 0.f};
      engine::GameObject* disc = AddShape(*spinner, "Disc", engine::PrimitiveMesh::Cylinder, {0.f, 0.f, 0.f},
                                          {kRingSize, 0.06f, kRingSize}, look.ring);
      disc->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));
      auto* spin = spinner->AddComponent<game::RotateCheckpoint>();
      spin->rotateY = true;
      spin->rotateSpeed = kRingSpin;
    }
  }
}

void BuildCountdown(engine::GameObject& levelObject, const RoadRulesData& rules) {
  if (!rules.countdownSeconds) return;
  engine::GameObject* canvas = engine::GameObject::Create("Countdown", &levelObject);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  auto* timer = canvas->AddComponent<game::Timer>();
  timer->totalTimeSec = *rules.countdownSeconds;
  // Top left beside the pause button, below the top banners and clear of the hints.
  engine::Image* box = kit::Build(*canvas, kit::ImageDef{.name = "TimeBox",
                                                         .place = kit::Place::At(kit::kTopLeft, {200.f, -150.f}, {260.f, 90.f}),
                                                         .color = kit::palette::kBacking,
                                                         .sprite = "panel"});
  timer->TimeText = kit::Build(box->gameObject(), kit::TextDef{.name = "TimeText",
                                                               .text = game::Timer::FormatTime(*rules.countdownSeconds),
                                                               .fontSize = 56});
}

}  // namespace

void BuildRoadSignPopup() {
  engine::GameObject* canvas = engine::GameObject::Create("TraficSignManager");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  auto* manager = canvas->AddComponent<game::TraficSignManager>();
  const std::optional<nlohmann::json> sounds = LoadDataFile(kSoundsFile);
  const auto voices = game::SoundData::SignVoicesFromJson(sounds ? *sounds : nlohmann::json(), kSoundsFile);
  const RoadSignTable& table = RoadSigns();
  for (int sign = 0; sign < kRoadSignCount; ++sign) {
    const RoadSignEntry& entry = table[static_cast<std::size_t>(sign)];
    auto voice = voices.find(entry.sprite);
    manager->signImage.push_back({static_cast<TrafficSign>(sign), entry.sprite, entry.message,
                                  voice != voices.end() ? voice->second : nullptr});
  }

  // Right of the middle, between the door buttons and the gear buttons, clear
  // of the wheel, the stop picture, the map and the line-up hint; room for three lines
  // under the sign. Anchored at the bottom, so it keeps its place on any
  // window shape.
  engine::Image* popup = kit::Build(*canvas, kit::ImageDef{.name = "SignImageContainer",
                                                           .place = kit::Place::At(kit::kBottomRight, {-505.f, 288.f}, {240.f, 320.f}),
                                                           .color = kit::palette::kBacking,
                                                           .sprite = "panel",
                                                           .active = false});
  manager->SignImageContainer = &popup->gameObject();
  manager->SignboardImage = kit::Build(popup->gameObject(), kit::ImageDef{.name = "SignboardImage",
                                                                          .place = kit::Place::At(kit::kTop, {0.f, -14.f}, {160.f, 160.f}),
                                                                          .color = kit::palette::kSignBoard});
  manager->msgText = kit::Build(popup->gameObject(), kit::TextDef{.name = "msgText",
                                                                  .place = kit::Place::At(kit::kBottom, {0.f, 10.f}, {224.f, 130.f}),
                                                                  .fontSize = 26});
}

namespace {

void BuildLevel(engine::GameObject& levelObject, const LevelData& level, const RoadRulesLook& look) {
  const RoadRulesData& rules = level.roadRules;
  if (rules.empty()) return;
  engine::GameObject* root = engine::GameObject::Create("RoadRules", &levelObject);
  BuildSigns(*root, level, look);
  BuildSpeedCameras(*root, level, levelObject, look);
  BuildCheckpointGroups(*root, level, look);
  BuildCountdown(levelObject, rules);
}

void BuildMode(const std::vector<engine::Ref<game::TLevelManager>>& objects, const std::vector<LevelData>& levels,
               const RoadRulesLook& look) {
  for (std::size_t i = 0; i < objects.size() && i < levels.size(); ++i)
    if (game::TLevelManager* object = objects[i].get()) BuildLevel(object->gameObject(), levels[i], look);
}

}  // namespace

void BuildLevelRoadRules(game::TGameManager& manager, const LevelSceneContent& content) {
  const RoadRulesLook look = RoadRulesLook::Make();
  BuildRoadSignPopup();
  BuildMode(manager.CityLevels, content.cityLevels, look);
  BuildMode(manager.levels, content.offRoadLevels, look);

  if (engine::Camera* photo = manager.ChallanCamera.get()) {
    const engine::MediaContext& media = engine::MediaContext::Current();
    auto target = std::make_shared<engine::RenderTexture>(media.screenWidth, media.screenHeight);
    target->name = "ChallanCameraTarget";
    photo->targetTexture = target;
  }
}

}  // namespace scenes
