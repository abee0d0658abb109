#include "scenes/main_menu_scene_garage.h"

#include "menus/bus_color_manager.h"
#include "menus/bus_selection.h"
#include "menus/main_menu.h"
#include "menus/vehicle_stats.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/main_menu_scene_widgets.h"
#include "state/sound_manager.h"
#include "scenes/bus_body_look.h"
#include "scenes/level_data.h"
#include "scenes/scenery_surfaces.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <tuple>

namespace scenes {

namespace {

using namespace menu_widgets;
using game::BusSelection;

constexpr glm::vec3 kShowroomSpot{0.f, 0.f, 0.f};
constexpr glm::vec3 kEntrance{-30.f, 0.f, 0.f};
constexpr glm::vec3 kExit{30.f, 0.f, 0.f};
constexpr float kDriveSeconds = 1.2f;
constexpr glm::vec3 kBodySize{2.6f, 3.2f, 11.f};
constexpr glm::vec4 kGlassColor{0.1f, 0.14f, 0.2f, 1.f};
constexpr float kHallSize = 46.f;    // m square: the orbit camera circles 18 m out
constexpr float kHallHeight = 10.f;
constexpr glm::vec4 kStageColor{0.82f, 0.83f, 0.86f, 1.f};
constexpr glm::vec4 kStageRingColor{0.95f, 0.7f, 0.15f, 1.f};
constexpr glm::vec4 kCeilingColor{0.3f, 0.31f, 0.34f, 1.f};

struct ClipDefinition {
  const char* name;
  float seconds;
};
constexpr ClipDefinition kBusInSound{"sfx_bus_in", 1.3f};
constexpr ClipDefinition kBusOutSound{"sfx_bus_out", 1.3f};

engine::GameObject* Box3D(const std::string& name, engine::GameObject* parent, glm::vec3 position, glm::vec3 size,
                          glm::vec4 color) {
  auto* o = engine::GameObject::Create(name, parent);
  o->transform().localPosition = position;
  o->transform().localScale = size;
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::PrimitiveMesh::Box;
  auto material = std::make_shared<engine::Material>(name + " paint");
  material->color = color;
  renderer->SetSharedMaterial(std::move(material));
  return o;
}

// A bus of boxes: the painted body and a dark door on its right side.
engine::GameObject* BusModel(const std::string& name, const BusDefinition& bus) {
  auto* root = engine::GameObject::Create(name);
  Box3D("body", root, {0.f, kBodySize.y * 0.5f, 0.f}, kBodySize, bus.paint);
  // Glass, wheels and lamps round the painted box, as on the level's bus.
  BusData look = DefaultBusData();
  look.size = kBodySize;
  look.groundClearance = 0.f;
  AddBusBodyLook(*root, look);
  engine::GameObject* door = Box3D("busDoor", root, {kBodySize.x * 0.5f, 1.4f, 3.6f}, {0.1f, 2.4f, 1.2f}, kGlassColor);
  auto* animator = door->AddComponent<engine::Animator>();
  animator->AddState("doorOpen");
  animator->AddState("doorClose");
  return root;
}

void AddDrive(engine::GameObject& bus, const char* id, glm::vec3 from, glm::vec3 to, engine::Ease ease) {
  auto* tween = bus.AddComponent<engine::TweenAnimation>();
  tween->id = id;
  tween->effect = engine::TweenEffect::Move;
  tween->from = from;
  tween->endValue = to;
  tween->duration = kDriveSeconds;
  tween->ease = ease;
  tween->autoplay = false;
}

std::shared_ptr<engine::AudioClip> Clip(const ClipDefinition& definition) {
  engine::AudioClipLibrary& clips = engine::MediaContext::Current().clips;
  if (!clips.Contains(definition.name)) clips.Add(engine::AudioClip::Create(definition.name, definition.seconds));
  return clips.Find(definition.name);
}

engine::AudioSource* EffectSource(const std::string& name, engine::GameObject& parent) {
  auto* source = engine::GameObject::Create(name, &parent)->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  if (game::SoundManager* sound = game::SoundManager::Instance) source->outputAudioMixerGroup = sound->sfx;
  return source;
}

struct RatingBar {
  const char* caption;
  engine::Ref<engine::Image> BusSelection::*field;
  const char* name;
};
const RatingBar kRatingBars[] = {
    {"Speed", &BusSelection::Speed, "Speed"},
    {"Brake", &BusSelection::brake, "brake"},
    {"Handling", &BusSelection::handling, "handling"},
    {"Controls", &BusSelection::controls, "controls"},
};

struct GarageButton {
  const char* name;
  const char* caption;
  glm::vec2 centre;
  glm::vec2 size;
  void (BusSelection::*method)();
  engine::Ref<engine::GameObject> BusSelection::*field;  // null: no field refers to it
  glm::vec4 color;
};
const GarageButton kGarageButtons[] = {
    {"PrevClick", "<", {-820.f, 0.f}, {140.f, 180.f}, &BusSelection::PrevClick, nullptr, kButtonColor},
    {"NextClick", ">", {820.f, 0.f}, {140.f, 180.f}, &BusSelection::NextClick, nullptr, kButtonColor},
    {"buyButton", "Buy", {0.f, -430.f}, {400.f, 120.f}, &BusSelection::Buy, &BusSelection::buyButton, kBuyColor},
    {"selectButton", "Select", {0.f, -430.f}, {400.f, 120.f}, &BusSelection::SelectVehicle,
     &BusSelection::selectButton, kPrimaryColor},
    {"TryBtn", "Try it (video)", {480.f, -430.f}, {420.f, 120.f}, &BusSelection::TryItClick, &BusSelection::TryBtn,
     kVideoColor},
};

}  // namespace

engine::GameObject* BuildTimelineBus(const BusDefinition& bus) {
  engine::GameObject* timelineBus = BusModel("timelineBus", bus);
  timelineBus->transform().localPosition = kShowroomSpot;
  timelineBus->SetActive(false);
  return timelineBus;
}

// The hall the buses are shown in: a tiled floor, panelled walls far enough
// out that the orbit camera stays inside, a ceiling with rows of light
// panels, a round stage under the bus, and light from the cameras' side.
void BuildShowroomHall() {
  engine::GameObject* hall = engine::GameObject::Create("showroom");
  const float half = kHallSize * 0.5f;
  engine::GameObject* floor = Box3D("showroomFloor", hall, {0.f, -0.05f, 0.f}, {kHallSize, 0.1f, kHallSize}, glm::vec4(1.f));
  engine::GameObject* stage = Box3D("showroomStage", hall, {0.f, 0.02f, 0.f}, {1.f, 1.f, 1.f}, kStageColor);
  stage->GetComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cylinder;
  stage->transform().localScale = {16.f, 0.03f, 16.f};
  Box3D("stageRing", hall, {0.f, 0.01f, 0.f}, {17.f, 0.02f, 17.f}, kStageRingColor)
      ->GetComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cylinder;
  for (const auto& [name, centre, size] :
       {std::tuple{"wallBack", glm::vec3(0.f, kHallHeight * 0.5f, -half), glm::vec3(kHallSize, kHallHeight, 0.3f)},
        std::tuple{"wallFront", glm::vec3(0.f, kHallHeight * 0.5f, half), glm::vec3(kHallSize, kHallHeight, 0.3f)},
        std::tuple{"wallLeft", glm::vec3(-half, kHallHeight * 0.5f, 0.f), glm::vec3(0.3f, kHallHeight, kHallSize)},
        std::tuple{"wallRight", glm::vec3(half, kHallHeight * 0.5f, 0.f), glm::vec3(0.3f, kHallHeight, kHallSize)}})
    Box3D(name, hall, centre, size, glm::vec4(1.f));
  Box3D("ceiling", hall, {0.f, kHallHeight, 0.f}, {kHallSize, 0.3f, kHallSize}, kCeilingColor);
  auto panel = std::make_shared<engine::Material>("ShowroomLightPanel", "Unlit");
  panel->color = {1.f, 0.98f, 0.92f, 1.f};
  for (float x = -half + 6.f; x < half - 3.f; x += 8.f)
    for (float z = -half + 6.f; z < half - 3.f; z += 8.f) {
      engine::GameObject* light = Box3D("lightPanel", hall, {x, kHallHeight - 0.2f, z}, {3.f, 0.1f, 1.2f}, glm::vec4(1.f));
      light->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(panel);
    }
  // The surfaces' own textures: tiles, wall panels.
  auto surface = [](const char* name) {
    auto paint = std::make_shared<engine::Material>(name);
    DressSurface(*paint);
    return paint;
  };
  floor->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(surface("ShowroomFloor"));
  const auto walls = surface("ShowroomWall");
  for (const char* wall : {"wallBack", "wallFront", "wallLeft", "wallRight"})
    hall->Find(wall)->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(walls);
  auto* sun = engine::GameObject::Create("showroomLight", hall);
  sun->transform().SetEulerAngles({50.f, -135.f, 0.f});  // down from over the cameras' shoulders
  auto* lamp = sun->AddComponent<engine::Light>();
  lamp->type = engine::LightType::Directional;
  lamp->color = {1.f, 0.97f, 0.92f, 1.f};
  lamp->intensity = 1.2f;
}

void BuildShowroom(BusSelection& garage, const std::vector<BusDefinition>& buses, engine::GameObject* showroomCamera) {
  BuildShowroomHall();
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const BusDefinition& definition = buses[i];
    engine::GameObject* bus = BusModel("vehicle " + std::to_string(i), definition);
    bus->transform().localPosition = kEntrance;
    AddDrive(*bus, BusSelection::kBusActive, kEntrance, kShowroomSpot, engine::Ease::OutQuad);
    AddDrive(*bus, BusSelection::kBusDeactive, kShowroomSpot, kExit, engine::Ease::InQuad);
    engine::GameObject* door = bus->Find("busDoor");
    auto* doorAnimator = door->GetComponent<engine::Animator>();
    bus->AddComponent<game::BusColorManager>()->doorAnimator = doorAnimator;
    auto* stats = bus->AddComponent<game::VehicleStats>();
    stats->staticCamera = showroomCamera;
    if (showroomCamera)
      stats->cameraPoses.push_back(
          {showroomCamera->transform().localPosition, showroomCamera->transform().localRotation, 60.f});
    bus->SetActive(false);

    game::Vehicle vehicle;
    vehicle.name = definition.name;
    vehicle.vehicle = bus;
    vehicle.busDoor = doorAnimator;
    vehicle.busTween = bus;
    vehicle.price = definition.price;
    vehicle.speed = definition.speed;
    vehicle.brake = definition.brake;
    vehicle.handling = definition.handling;
    vehicle.controls = definition.controls;
    garage.vehicles.push_back(vehicle);
  }
  garage.busInAD = EffectSource("busInAD", garage.gameObject());
  garage.busOutAD = EffectSource("busOutAD", garage.gameObject());
  garage.busInSound = Clip(kBusInSound);
  garage.busOutSound = Clip(kBusOutSound);
}

void BuildGarageScreen(engine::GameObject& canvas, BusSelection& garage, game::MainMenu& menu) {
  engine::GameObject* panel = Layer("busSelectionPanel", canvas, false);
  garage.busSelectionPanel = panel;
  garage.canvasgroup = panel->AddComponent<engine::CanvasGroup>();

  Button("BusSelectionToMenu", *panel, "Back", {-780.f, -450.f}, {300.f, 100.f}, kBackColor)
      ->onClick.Add(&menu, &game::MainMenu::BusSelectionToMenu);
  for (const GarageButton& b : kGarageButtons) {
    engine::Button* button = Button(b.name, *panel, b.caption, b.centre, b.size, b.color);
    button->onClick.Add(&garage, b.method);
    if (b.field) garage.*b.field = &button->gameObject();
  }

  engine::GameObject* ratings = Box("Ratings", *panel, {-560.f, 245.f}, {600.f, 320.f});
  Picture("Background", *ratings, {0.f, 0.f}, {620.f, 300.f}, kPanelColor, "panel");
  for (std::size_t i = 0; i < std::size(kRatingBars); ++i) {
    const float y = 105.f - 70.f * static_cast<float>(i);
    Label(std::string(kRatingBars[i].name) + "Label", *ratings, kRatingBars[i].caption, {-190.f, y}, {220.f, 60.f}, 36);
    garage.*kRatingBars[i].field = Bar(kRatingBars[i].name, *ratings, {110.f, y}, {340.f, 36.f});
  }

  engine::GameObject* price = Box("priceObject", *panel, {0.f, -300.f}, {360.f, 90.f});
  Picture("Background", *price, {0.f, 0.f}, {360.f, 90.f}, kPanelColor, "panel");
  Picture("CoinIcon", *price, {-130.f, 0.f}, {70.f, 70.f}, kCoinColor, "coin");
  Picture("LockIcon", *price, {225.f, 0.f}, {70.f, 70.f}, kTextColor, "padlock");  // the price shows only for a bus not owned
  garage.priceObject = price;
  garage.priceText = Label("priceText", *price, "0", {40.f, 0.f}, {260.f, 80.f}, 48);
}

void BuildNotEnoughPanel(engine::GameObject& canvas, BusSelection& garage) {
  engine::GameObject* panel = ModalPanel("notEnoughPanel", canvas);
  Picture("Frame", *panel, {0.f, 0.f}, {900.f, 460.f}, kPanelColor, "panel");
  Picture("CoinIcon", *panel, {0.f, 170.f}, {110.f, 110.f}, kCoinColor, "coin");
  Label("Message", *panel, "Not enough coins!", {0.f, 50.f}, {860.f, 120.f}, 56);
  Button("CloseNotEnough", *panel, "OK", {0.f, -120.f}, {320.f, 110.f}, kPrimaryColor)
      ->onClick.Add(&garage, &BusSelection::CloseNotEnough);
  garage.notEnoughPanel = panel;
}

}  // namespace scenes
