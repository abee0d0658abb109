/*
 * Builds the garage part of the main menu: a showroom hall, one bus per definition waiting out of
 * sight, and the screens that browse, price and buy them. The builders create objects, then hand
 * pointers to them to BusSelection, which the buttons call back into; nothing here runs after the
 * scene is built. The tables of bars and buttons use member pointers, so one loop both builds a
 * widget and stores it in its field. A bus's place in the garage's list matches its place in the
 * definitions, and each bus carries its own pair of drives.
 */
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
#include "scenes/kit/bus_body.h"
#include "scenes/kit/look.h"
#include "scenes/kit/prop_kit.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"
#include "state/sound_manager.h"
#include "scenes/level_data.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

using game::BusSelection;

constexpr glm::vec3 kShowroomSpot{0.f, 0.f, 0.f};
// Both ends of the drive lie 30 m out, past the side walls at 23 m, so a bus starts and finishes
// outside the hall. Changing the hall size means checking these two as well.
constexpr glm::vec3 kEntrance{-30.f, 0.f, 0.f};
constexpr glm::vec3 kExit{30.f, 0.f, 0.f};
constexpr float kDriveSeconds = 1.2f;
constexpr float kHallSize = 46.f;    // m square: the orbit camera circles 18 m out
constexpr float kHallHeight = 10.f;

struct ClipDefinition {
  const char* name;
  float seconds;
};
constexpr ClipDefinition kBusInSound{"sfx_bus_in", 1.3f};
constexpr ClipDefinition kBusOutSound{"sfx_bus_out", 1.3f};

// The bus of the levels in the definition's paint, its door ready to open and close.
engine::GameObject* BusModel(const std::string& name, const BusDefinition& bus) {
  auto* root = engine::GameObject::Create(name);
  // Every bus gets the same body data; just the paint comes from its definition.
  const BusData data = LoadBusData();
  // The material names are built from the object's name, as in "vehicle 0 paint" and "vehicle 0
  // door", so buses with different names ask for differently named materials and do not share a
  // colour.
  kit::BuildBusBody(*root, data, kit::Repainted("BusPaint", name + " paint", bus.paint),
                    kit::Repainted("DoorPaint", name + " door", bus.paint));
  return root;
}

// Adds one drive to a bus without starting it. A bus holds two of these tweens on the same object,
// so the id is what tells the drive in from the drive out. The start point is given explicitly, so
// it does not depend on where the other drive left the bus.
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

// Registers the clip in the current media context on first use and looks it up by name after that,
// so building the scene again under the same context adds no second clip.
std::shared_ptr<engine::AudioClip> Clip(const ClipDefinition& definition) {
  engine::AudioClipLibrary& clips = engine::MediaContext::Current().clips;
  if (!clips.Contains(definition.name)) clips.Add(engine::AudioClip::Create(definition.name, definition.seconds));
  return clips.Find(definition.name);
}

// An effect source that stays silent until told to play. Without a sound manager it is still made,
// but it keeps its default mixer group and so is not routed to the sfx one.
engine::AudioSource* EffectSource(const std::string& name, engine::GameObject& parent) {
  auto* source = engine::GameObject::Create(name, &parent)->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  if (game::SoundManager* sound = game::SoundManager::Instance) source->outputAudioMixerGroup = sound->sfx;
  return source;
}

// One row of the rating panel. The caption is what the player reads, while the name goes to the
// bar's object and, with "Label" added, to its text, as in "brakeLabel".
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

// One garage button: its looks, the BusSelection method a click calls, and the field that keeps
// its object. Previous and Next have no field, as BusSelection needs no reference to them here.
struct GarageButton {
  const char* name;
  const char* caption;
  glm::vec2 centre;
  glm::vec2 size;
  void (BusSelection::*method)();
  engine::Ref<engine::GameObject> BusSelection::*field;  // null: no field refers to it
  glm::vec4 color;
};
// Buy and Select fill the same rectangle, centred at (0, -430), so they are meant for different
// states of the bus on show. With both active, Select would cover Buy because it is created later.
// Their fields give BusSelection the objects to switch.
const GarageButton kGarageButtons[] = {
    {"PrevClick", "<", {-820.f, 0.f}, {140.f, 180.f}, &BusSelection::PrevClick, nullptr, kit::palette::kButton},
    {"NextClick", ">", {820.f, 0.f}, {140.f, 180.f}, &BusSelection::NextClick, nullptr, kit::palette::kButton},
    {"buyButton",
     "Buy",
     {0.f, -430.f},
     {400.f, 120.f},
     &BusSelection::Buy,
     &BusSelection::buyButton,
     kit::palette::kBuy},
    {"selectButton",
     "Select",
     {0.f, -430.f},
     {400.f, 120.f},
     &BusSelection::SelectVehicle,
     &BusSelection::selectButton,
     kit::palette::kPrimary},
    {"TryBtn",
     "Try it (video)",
     {480.f, -430.f},
     {420.f, 120.f},
     &BusSelection::TryItClick,
     &BusSelection::TryBtn,
     kit::palette::kVideo},
};

}  // namespace

engine::GameObject* BuildTimelineBus(const BusDefinition& bus) {
  engine::GameObject* timelineBus = BusModel("timelineBus", bus);
  timelineBus->transform().localPosition = kShowroomSpot;
  // Left hidden with no drive and no place in the garage's list; the caller gets the pointer and
  // decides when it shows.
  timelineBus->SetActive(false);
  return timelineBus;
}

// The hall the buses are shown in: a tiled floor, panelled walls far enough
// out that the orbit camera stays inside, a ceiling with rows of light
// panels, a round stage under the bus, and light from the cameras' side.
void BuildShowroomHall() {
  engine::GameObject* hall = engine::GameObject::Create("showroom");
  const float half = kHallSize * 0.5f;
  using kit::ShapeDef;
  const float wallY = kHallHeight * 0.5f;
  // The floor is 0.1 m thick and centred at -0.05, which puts its top at y = 0, the height the
  // buses stand at. The ring is 1 m wider than the stage and set slightly lower, so a half-metre
  // rim shows around it. The small height differences also keep the surfaces from flickering
  // against each other.
  const ShapeDef parts[] = {
      {.name = "showroomFloor", .centre = {0.f, -0.05f, 0.f}, .size = {kHallSize, 0.1f, kHallSize}, .paint = "ShowroomFloor"},
      {.name = "showroomStage", .mesh = engine::PrimitiveMesh::Cylinder, .centre = {0.f, 0.02f, 0.f},
       .size = {16.f, 0.03f, 16.f}, .paint = "ShowroomStage"},
      {.name = "stageRing", .mesh = engine::PrimitiveMesh::Cylinder, .centre = {0.f, 0.01f, 0.f},
       .size = {17.f, 0.02f, 17.f}, .paint = "ShowroomStageRing"},
      {.name = "wallBack", .centre = {0.f, wallY, -half}, .size = {kHallSize, kHallHeight, 0.3f}, .paint = "ShowroomWall"},
      {.name = "wallFront", .centre = {0.f, wallY, half}, .size = {kHallSize, kHallHeight, 0.3f}, .paint = "ShowroomWall"},
      {.name = "wallLeft", .centre = {-half, wallY, 0.f}, .size = {0.3f, kHallHeight, kHallSize}, .paint = "ShowroomWall"},
      {.name = "wallRight", .centre = {half, wallY, 0.f}, .size = {0.3f, kHallHeight, kHallSize}, .paint = "ShowroomWall"},
      {.name = "ceiling", .centre = {0.f, kHallHeight, 0.f}, .size = {kHallSize, 0.3f, kHallSize}, .paint = "ShowroomCeiling"},
  };
  for (const ShapeDef& part : parts) kit::Build(*hall, part);
  const auto panel = kit::Paint("ShowroomLightPanel");
  // With half = 23, each axis runs -17, -9, -1, 7, 15 and stops before 20, which gives a 5 by 5
  // grid of 25 panels. Each is 0.1 m thick and centred 0.2 m below the ceiling's centre, so its
  // top meets the ceiling's underside at 9.85 m.
  for (float x = -half + 6.f; x < half - 3.f; x += 8.f)
    for (float z = -half + 6.f; z < half - 3.f; z += 8.f)
      kit::Build(*hall, {.name = "lightPanel", .centre = {x, kHallHeight - 0.2f, z}, .size = {3.f, 0.1f, 1.2f}, .material = panel});
  auto* sun = engine::GameObject::Create("showroomLight", hall);
  sun->transform().SetEulerAngles({50.f, -135.f, 0.f});  // down from over the cameras' shoulders
  auto* lamp = sun->AddComponent<engine::Light>();
  lamp->type = engine::LightType::Directional;
  lamp->color = {1.f, 0.97f, 0.92f, 1.f};
  lamp->intensity = 1.2f;
}

// Appends to the garage's list without clearing it, so call it once per garage. The camera may be
// null; the buses are then built without a stored camera pose.
void BuildShowroom(BusSelection& garage, const std::vector<BusDefinition>& buses, engine::GameObject* showroomCamera) {
  BuildShowroomHall();
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const BusDefinition& definition = buses[i];
    engine::GameObject* bus = BusModel("vehicle " + std::to_string(i), definition);
    bus->transform().localPosition = kEntrance;
    // The two drives meet at the showroom spot: the first slows down into it, the second speeds up
    // out of it.
    AddDrive(*bus, BusSelection::kBusActive, kEntrance, kShowroomSpot, engine::Ease::OutQuad);
    AddDrive(*bus, BusSelection::kBusDeactive, kShowroomSpot, kExit, engine::Ease::InQuad);
    // The door is looked up by name and used unchecked, so the bus body has to contain a
    // "doorMesh" object. Its animator is shared by the colour manager and the garage's entry
    // below.
    engine::GameObject* door = bus->Find("doorMesh");
    auto* doorAnimator = door->GetComponent<engine::Animator>();
    bus->AddComponent<game::BusColorManager>()->doorAnimator = doorAnimator;
    auto* stats = bus->AddComponent<game::VehicleStats>();
    stats->staticCamera = showroomCamera;
    // The pose is copied from the camera as it stands now, so the camera must be placed before
    // this function is called.
    if (showroomCamera)
      stats->cameraPoses.push_back(
          {showroomCamera->transform().localPosition, showroomCamera->transform().localRotation, 60.f});
    bus->SetActive(false);

    game::Vehicle vehicle;
    vehicle.name = definition.name;
    // The bus and its tween object are one and the same, since AddDrive put both drives on the bus
    // itself. The list entry holds pointers to scene objects along with plain copies of the price
    // and ratings.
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
  // Entrance and exit have a source each, so one bus can be heard leaving while the next arrives.
  garage.busInAD = EffectSource("busInAD", garage.gameObject());
  garage.busOutAD = EffectSource("busOutAD", garage.gameObject());
  garage.busInSound = Clip(kBusInSound);
  garage.busOutSound = Clip(kBusOutSound);
}

void BuildGarageScreen(engine::GameObject& canvas, BusSelection& garage, game::MainMenu& menu) {
  // The whole screen hangs under this one inactive panel, so showing it takes a single switch and
  // the canvas group added below reaches every control in it.
  engine::GameObject* panel = kit::Build(canvas, kit::PanelDef{.name = "busSelectionPanel", .active = false});
  garage.busSelectionPanel = panel;
  garage.canvasgroup = panel->AddComponent<engine::CanvasGroup>();

  // Back is built apart from the button table because its click goes to the main menu, while the
  // table's methods belong to BusSelection.
  kit::Build(*panel, kit::ButtonDef{.name = "BusSelectionToMenu",
                                    .place = kit::Place::Centred({-780.f, -450.f}, {300.f, 100.f}),
                                    .caption = "Back",
                                    .color = kit::palette::kBack})
      ->onClick.Add(&menu, &game::MainMenu::BusSelectionToMenu);
  for (const GarageButton& b : kGarageButtons) {
    engine::Button* button = kit::Build(
        *panel,
        kit::ButtonDef{
            .name = b.name, .place = kit::Place::Centred(b.centre, b.size), .caption = b.caption, .color = b.color});
    button->onClick.Add(&garage, b.method);
    // Testing the member pointer first matters: applying a null one is undefined behaviour.
    if (b.field) garage.*b.field = &button->gameObject();
  }

  engine::GameObject* ratings = kit::Build(
      *panel, kit::PanelDef{.name = "Ratings", .place = kit::Place::Centred({-560.f, 245.f}, {600.f, 320.f})});
  kit::Build(*ratings, kit::ImageDef{.name = "Background",
                                     .place = kit::Place::Centred({0.f, 0.f}, {620.f, 300.f}),
                                     .color = kit::palette::kPanel,
                                     .sprite = "panel"});
  for (std::size_t i = 0; i < std::size(kRatingBars); ++i) {
    // Rows step down by 70 from 105, giving 105, 35, -35 and -105, centred on the panel. A label
    // spans x from -300 to -80 and its bar from -60 to 280, which leaves a gap of 20 between them.
    const float y = 105.f - 70.f * static_cast<float>(i);
    kit::Build(*ratings, kit::TextDef{.name = std::string(kRatingBars[i].name) + "Label",
                                      .place = kit::Place::Centred({-190.f, y}, {220.f, 60.f}),
                                      .text = kRatingBars[i].caption,
                                      .fontSize = 36});
    garage.*kRatingBars[i].field =
        kit::BuildBar(*ratings, kRatingBars[i].name, kit::Place::Centred({110.f, y}, {340.f, 36.f}));
  }

  engine::GameObject* price = kit::Build(
      *panel, kit::PanelDef{.name = "priceObject", .place = kit::Place::Centred({0.f, -300.f}, {360.f, 90.f})});
  kit::Build(*price, kit::ImageDef{.name = "Background",
                                   .place = kit::Place::Centred({0.f, 0.f}, {360.f, 90.f}),
                                   .color = kit::palette::kPanel,
                                   .sprite = "panel"});
  kit::Build(*price, kit::ImageDef{.name = "CoinIcon",
                                   .place = kit::Place::Centred({-130.f, 0.f}, {70.f, 70.f}),
                                   .color = kit::palette::kCoin,
                                   .sprite = "coin"});
  // The lock spans x from 190 to 260 while the tag ends at 180, so it stands just right of the
  // tag. As a child of the price object it appears and disappears with it.
  kit::Build(*price, kit::ImageDef{.name = "LockIcon",
                                   .place = kit::Place::Centred({225.f, 0.f}, {70.f, 70.f}),
                                   .color = kit::palette::kText,
                                   .sprite = "padlock"});  // the price shows only for a bus not owned
  garage.priceObject = price;
  garage.priceText = kit::Build(
      *price,
      kit::TextDef{
          .name = "priceText", .place = kit::Place::Centred({40.f, 0.f}, {260.f, 80.f}), .text = "0", .fontSize = 48});
}

void BuildNotEnoughPanel(engine::GameObject& canvas, BusSelection& garage) {
  // The texts and the button are added after the modal's own background, so they lie above it and
  // OK can still be pressed.
  engine::GameObject* panel = kit::BuildModal(canvas, "notEnoughPanel");
  kit::Build(*panel, kit::ImageDef{.name = "Frame",
                                   .place = kit::Place::Centred({0.f, 0.f}, {900.f, 460.f}),
                                   .color = kit::palette::kPanel,
                                   .sprite = "panel"});
  kit::Build(*panel, kit::ImageDef{.name = "CoinIcon",
                                   .place = kit::Place::Centred({0.f, 170.f}, {110.f, 110.f}),
                                   .color = kit::palette::kCoin,
                                   .sprite = "coin"});
  kit::Build(*panel, kit::TextDef{.name = "Message",
                                  .place = kit::Place::Centred({0.f, 50.f}, {860.f, 120.f}),
                                  .text = "Not enough coins!",
                                  .fontSize = 56});
  kit::Build(*panel, kit::ButtonDef{.name = "CloseNotEnough",
                                    .place = kit::Place::Centred({0.f, -120.f}, {320.f, 110.f}),
                                    .caption = "OK",
                                    .color = kit::palette::kPrimary})
      ->onClick.Add(&garage, &BusSelection::CloseNotEnough);
  garage.notEnoughPanel = panel;
}

}  // namespace scenes
