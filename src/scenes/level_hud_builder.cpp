/*
 * Builds the level's HUD canvas and wires it to the TUiManager script on it. BuildLevelHud makes
 * the canvas and the script, then calls one helper per layer; the helpers store what they build in
 * the script's fields and bind the buttons to its operations. Rows of buttons come from tables of
 * member function pointers, turned into buttons by BuildButtons. The order of the calls matters
 * twice over: it sets what draws on top, and later steps read fields that earlier ones filled,
 * such as otherCanvas and the panels that hide the map and the mirror.
 */
#include "scenes/level_hud_builder.h"

#include "level/complete_panel.h"
#include "level/minimap.h"
#include "level/rear_view_mirror.h"
#include "level/t_ui_manager.h"
#include "menus/load_scene_manager.h"
#include "menus/text_value_animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/packages/vehicle/build_driving_controls.h"
#include "platform/packages/vehicle/pedal_control.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_driving_aids_builder.h"
#include "scenes/level_indicator_builder.h"
#include "scenes/level_minimap_builder.h"
#include "scenes/level_mirror_builder.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state/story_board.h"
#include "render/fps_display.h"
#include "state/ui_fader.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scenes {

namespace {

using game::TUiManager;
using kit::Place;
namespace palette = kit::palette;

// Canvas units from the top kept for the top banners and a margin: a banner
// is 50 points high, 120 units on a 4:3 window 800 wide.
constexpr float kBannerStrip = 130.f;
constexpr float kCounterSeconds = 1.5f;
constexpr float kHudButtonSize = 140.f;

// A HUD button bound to one operation; with an argument its name ends in it.
struct HudButton {
  const char* name;
  Place place;
  const char* caption;
  // An empty string means no icon. It must not be null, because BuildButtons reads its first
  // character.
  const char* icon;
  // A row sets this or operationWithArgument. If both were set, the click would call this one,
  // while the name would still end in the argument.
  void (TUiManager::*operation)() = nullptr;
  void (TUiManager::*operationWithArgument)(int) = nullptr;
  int argument = 0;
  // False builds the button inactive, to be shown later by whoever holds it.
  bool startsShown = true;
};

constexpr glm::vec2 kRound{kHudButtonSize, kHudButtonSize};

// The top corners below kBannerStrip are the banners'; the buttons there sit under them.
const std::vector<HudButton> kHudButtons = {
    {"GamePause", Place::At(kit::kTopLeft, {40, -kBannerStrip}, {130, 130}), "", "icon_pause", &TUiManager::GamePause},
    {"RadioBtnClick", Place::At(kit::kTopRight, {-240, -kBannerStrip}, kRound), "Radio", "icon_radio",
     &TUiManager::RadioBtnClick},
    {"PlayBusHorn", Place::At(kit::kBottomRight, {-120, 600}, kRound), "Horn", "icon_horn", nullptr,
     &TUiManager::PlayBusHorn, 0},
    // Shown by the level once its intro is over.
    {"startKillBtn", Place::At(kit::kBottomRight, {-300, 600}, kRound), "Start", "icon_engine_start",
     &TUiManager::PlayVoiceOnEngineStart, nullptr, 0, false},
};

// The three rows share one name and differ only in the argument, so the built objects are called
// "ChnageControl 0", "ChnageControl 1" and "ChnageControl 2". The buttons are 120 wide and 150
// apart, which leaves 30 units between neighbours.
const std::vector<HudButton> kControlTypeButtons = {
    {"ChnageControl", Place::At(kit::kTop, {-150, -kBannerStrip}, {120, 120}), "Wheel", "icon_control_wheel", nullptr,
     &TUiManager::ChnageControl, 0},
    {"ChnageControl", Place::At(kit::kTop, {0, -kBannerStrip}, {120, 120}), "Buttons", "icon_control_buttons", nullptr,
     &TUiManager::ChnageControl, 1},
    {"ChnageControl", Place::At(kit::kTop, {150, -kBannerStrip}, {120, 120}), "Tilt", "icon_control_tilt", nullptr,
     &TUiManager::ChnageControl, 2},
};

// The pause and complete panels' rows of buttons are set right of centre and
// no lower than just below it: the medium-rectangle banner those panels show
// holds the bottom-left corner, 300x250 points, which on a 4:3 window 800
// wide reaches 600 canvas units up, 60 short of the middle.
const std::vector<HudButton> kPauseButtons = {
    {"ResumeGame", Place::Centred({-180, -40}, {280, 120}), "Resume", "", &TUiManager::ResumeGame},
    {"Restart", Place::Centred({140, -40}, {280, 120}), "Restart", "", &TUiManager::Restart},
    {"Home", Place::Centred({460, -40}, {280, 120}), "Home", "", &TUiManager::Home},
};

// Buttons 280 wide at steps of 320 leave gaps of 40. The row runs from x -320 to 600, inside the
// box's half width of 700, and its lower edge at -100 stays above the box's at -170.
const std::vector<HudButton> kCompleteButtons = {
    {"Home", Place::Centred({-180, -40}, {280, 120}), "Home", "", &TUiManager::Home},
    {"Restart", Place::Centred({140, -40}, {280, 120}), "Restart", "", &TUiManager::Restart},
    {"Next", Place::Centred({460, -40}, {280, 120}), "Next", "", &TUiManager::Next},
};

// The complete panel's rows: label and the counter named after its field.
struct CounterDef {
  const char* label;
  const char* name;
  // Measured from the middle of the screen-filling panel, not from the box, which is set 140
  // higher.
  float y;
};
// The order must match the fields array in BuildCompletePanel, since the two are paired by index.
// A row added here needs a field added there, or the loop would read past that array's end.
const std::vector<CounterDef> kCounters = {
    {"Reward", "levelReward", 260.f},
    {"Collected", "collectedCoins", 170.f},
    {"Total", "totalCoins", 80.f},
};

// Turns each table row into a button under the parent and binds its click to the HUD script. It
// returns nothing, so a caller that needs one of the buttons has to find it by name afterwards.
void BuildButtons(engine::GameObject& parent, TUiManager& hud, const std::vector<HudButton>& defs) {
  for (const HudButton& def : defs) {
    // The horn row, with argument 0, becomes "PlayBusHorn 0", while a row without an argument
    // keeps its plain name.
    const std::string name =
        def.operationWithArgument ? std::string(def.name) + " " + std::to_string(def.argument) : def.name;
    // The icon decides the whole look: a row with one gets the round sprite, the HUD colour and a
    // caption of size 28, a row without one gets the plain button and size 40.
    const bool round = *def.icon != '\0';
    engine::Button* button = kit::Build(parent, kit::ButtonDef{.name = name,
                                                               .place = def.place,
                                                               .caption = def.caption,
                                                               .color = round ? palette::kHudButton : palette::kButton,
                                                               .sprite = round ? "button_round" : "button",
                                                               .icon = def.icon,
                                                               .fontSize = round ? 28 : 40,
                                                               .active = def.startsShown});
    if (def.operation) {
      button->onClick.Add(&hud, def.operation);
    } else if (def.operationWithArgument) {
      TUiManager* owner = &hud;
      const auto operation = def.operationWithArgument;
      const int argument = def.argument;
      // The lambda copies the pointer, the operation and the argument and does not refer to the
      // row. A table passed as a temporary list is gone after this call, long before the first
      // tap.
      button->onClick.AddBound(owner, [owner, operation, argument] { (owner->*operation)(argument); });
    }
  }
}

// A modal panel: a full-screen dim that takes every tap, its box and its title on a bar.
engine::GameObject* BuildModal(engine::GameObject& parent, const std::string& name, const std::string& title,
                               glm::vec2 boxSize, glm::vec2 boxCentre = {0.f, 0.f}) {
  engine::GameObject* panel = kit::BuildModal(parent, name, {0.f, 0.f, 0.f, 0.6f});
  // The box takes taps as well as the dim behind it.
  kit::Build(*panel, kit::ImageDef{.name = "Box",
                                   .place = Place::Centred(boxCentre, boxSize),
                                   .color = palette::kPanel,
                                   .sprite = "panel",
                                   .takesTaps = true});
  // The title's centre lies 80 below the box's top edge. For the pause panel, centred at 100 and
  // 440 high, that is 100 + 220 - 80 = 240. It is 80 narrower than the box, so 40 stay free on
  // each side.
  kit::Build(*panel, kit::TextDef{.name = "Title",
                                  .place = Place::Centred(boxCentre + glm::vec2(0, boxSize.y * 0.5f - 80.f),
                                                          {boxSize.x - 80.f, 100}),
                                  .text = title,
                                  .fontSize = 64});
  return panel;
}

// The vehicle package's controls, with the gear buttons and pedals reporting to the HUD.
void BuildRccCanvas(engine::GameObject& canvas, TUiManager& hud) {
  // One parent for all the driving controls, so they can be shown or hidden together. The map and
  // the mirror are later told to follow this same object.
  engine::GameObject* rcc = kit::Build(canvas, kit::PanelDef{.name = "rccCanvas"});
  // Must come before the lookups below, which find the package's controls by name.
  engine::BuildDrivingControls(*rcc);
  hud.rccCanvas = rcc;

  struct Gear {
    const char* packageName;
    const char* field;
    // Pointers to members let one loop fill a different field and bind a different operation for
    // each gear.
    engine::Ref<engine::Image> TUiManager::*image;
    void (TUiManager::*press)();
  };
  for (const Gear& gear : {Gear{"SelectDrive", "DGearBTn", &TUiManager::DGearBTn, &TUiManager::PressD},
                           Gear{"SelectReverse", "RGearBTn", &TUiManager::RGearBTn, &TUiManager::PressR}}) {
    engine::GameObject* o = rcc->Find(gear.packageName);
    // A control that is not found is passed over: its field stays unset and the rest of the HUD is
    // still wired. The pedals below are handled the same way.
    if (!o) continue;
    // Renamed only after the lookup. From here on the button answers to the field's name:
    // "SelectDrive" is then found as "DGearBTn".
    o->name = gear.field;
    hud.*gear.image = o->GetComponent<engine::Image>();
    o->GetComponent<engine::Button>()->onClick.Add(&hud, gear.press);
  }
  if (engine::GameObject* brake = rcc->Find("BrakePedal")) {
    auto* pedal = brake->GetComponent<engine::PedalControl>();
    // Press and release are bound as a pair. With the release left out, the HUD would not hear
    // that the pedal was let go.
    pedal->onPressed.Add(&hud, &TUiManager::OnPressBrake);
    pedal->onReleased.Add(&hud, &TUiManager::OnBrakeRelease);
  }
  if (engine::GameObject* throttle = rcc->Find("ThrottlePedal")) {
    auto* pedal = throttle->GetComponent<engine::PedalControl>();
    pedal->onPressed.Add(&hud, &TUiManager::OnPressRaceBtn);
    pedal->onReleased.Add(&hud, &TUiManager::OnUnPressRaceBtn);
  }
}

// Pictures and texts over the driving view that take no taps.
void BuildOverlays(engine::GameObject& canvas, TUiManager& hud) {
  // Also the parent of the driving aids, the map and the mirror, which BuildLevelHud adds once
  // this function has set the field.
  engine::GameObject* other = kit::Build(canvas, kit::PanelDef{.name = "otherCanvas"});
  hud.otherCanvas = other;

  // It covers x 40 to 520 and starts 30 units below the pause button, whose lower edge is at -260.
  // The fuel gauge begins at x 540, so a wider picture would run into it.
  engine::Image* topDown = kit::Build(*other, kit::ImageDef{.name = "topDownCamIamge",
                                                            .place = Place::At(kit::kTopLeft, {40, -290}, {480, 270}),
                                                            .active = false});
  hud.topDownCamIamge = &topDown->gameObject();
  // A child of the picture, and inactive itself: it is seen only when both are switched on.
  hud.topDownCamIndicator = &kit::Build(topDown->gameObject(),
                                        kit::ImageDef{.name = "topDownCamIndicator",
                                                      .place = Place::At(kit::kTopLeft, {10, -10}, {60, 60}),
                                                      .color = palette::kGauge,
                                                      .sprite = "dot",
                                                      .active = false})
                                 ->gameObject();

  // It lies between two neighbours: the control type buttons end at -250, 25 units above it, and
  // the line-up hint starts at -385, 20 units below its lower edge.
  engine::Image* hint = kit::Build(*other, kit::ImageDef{.name = "hintsmall",
                                                         .place = Place::At(kit::kTop, {0, -275}, {640, 90}),
                                                         .color = palette::kBacking,
                                                         .sprite = "panel",
                                                         .active = false});
  hud.hintsmall = &hint->gameObject();
  hud.hintSmallTxt = kit::Build(hint->gameObject(), kit::TextDef{.name = "hintSmallTxt", .fontSize = 40});

  // The frame rate above the speedometer, hidden until a tester asks for it (F3 in a window).
  engine::Text* rate = kit::Build(*other, kit::TextDef{.name = "FrameRate",
                                                       .place = Place::At(kit::kBottom, {0, 170}, {460, 44}),
                                                       .fontSize = 30,
                                                       .active = false});
  rate->gameObject().AddComponent<game::FPSDisplay>()->uguiText = rate;

  // Subtitles on a dark backing, so white words read on a bright sky, just
  // above the speedometer and between the wheel and the pedals.
  engine::GameObject* subtitle = kit::Build(*other, kit::PanelDef{.name = "subtitle",
                                                                  .place = Place::At(kit::kBottom, {0, 160}, {880, 120}),
                                                                  .active = false});
  // Backing and words are two components of the same object, so showing or hiding that object
  // takes both together.
  subtitle->AddComponent<engine::Image>()->color = palette::kBacking;
  subtitle->GetComponent<engine::Image>()->sprite = "panel";
  // Switched off by hand here and for the words, because these components are added directly and
  // not through a kit definition. Otherwise the strip could catch taps meant for what lies beneath
  // it.
  subtitle->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* words = subtitle->AddComponent<engine::Text>();
  words->fontSize = 40;
  words->alignment = engine::TextAnchor::MiddleCenter;
  words->color = palette::kText;
  words->raycastTarget = false;
  // Lets a long subtitle shrink to fit the 880 by 120 strip instead of running out of it.
  words->bestFit = true;
  hud.subtitle = words;

  // The fuel gauge stands right of the stop-camera picture, clear of it and of the wheel.
  engine::Image* gauge = kit::Build(*other, kit::ImageDef{.name = "fuelImageCOntainer",
                                                          .place = Place::At(kit::kTopLeft, {540, -290}, {90, 300}),
                                                          .color = palette::kBacking,
                                                          .active = false});
  hud.fuelImageCOntainer = &gauge->gameObject();
  engine::Image* filler = kit::Build(gauge->gameObject(), kit::ImageDef{.name = "FuelFiller", .color = palette::kGauge});
  filler->type = engine::ImageType::Filled;
  filler->fillMethod = engine::FillMethod::Vertical;
  // The gauge starts empty, and out of sight because its container is inactive.
  filler->SetFillAmount(0.f);
  hud.FuelFiller = filler;

  engine::Image* coin = kit::Build(*other, kit::ImageDef{.name = "addCoinImage",
                                                         .place = Place::At(kit::kTop, {420, -kBannerStrip - 45}, {90, 90}),
                                                         .color = palette::kGauge,
                                                         .sprite = "coin"});
  // The HUD keeps the tween and not the picture, since what it needs is to play the effect. With
  // autoplay off, the coin stays still until then.
  auto* tween = coin->gameObject().AddComponent<engine::TweenAnimation>();
  tween->id = "addCoin";
  tween->effect = engine::TweenEffect::PunchScale;
  tween->strength = glm::vec3(0.3f);
  tween->duration = 0.4f;
  tween->autoplay = false;
  hud.addCoinImage = tween;
}

// Builds the open and close buttons at the same place, both hidden. They cover each other exactly,
// so only one should be shown at a time: with both active, the close button, built later, would
// lie on top and take the taps.
void BuildDoorButtons(engine::GameObject& canvas, TUiManager& hud) {
  // Over the road ahead, clear of the subtitles and the speedometer under it.
  const Place doorPlace = Place::At(kit::kBottom, {0, 300}, {420, 150});
  engine::Button* open = kit::Build(canvas, kit::ButtonDef{.name = "doorOpenBtn", .place = doorPlace,
                                                           .caption = "Open Door", .color = palette::kDoor,
                                                           .icon = "icon_door_open", .active = false});
  open->onClick.Add(&hud, &TUiManager::DoorOpenClick);
  hud.doorOpenBtn = open;
  engine::Button* close = kit::Build(canvas, kit::ButtonDef{.name = "doorCloseBtn", .place = doorPlace,
                                                            .caption = "Close Door", .color = palette::kDoor,
                                                            .icon = "icon_door_close", .active = false});
  close->onClick.Add(&hud, &TUiManager::DoorCloseClick);
  hud.doorCloseBtn = close;
}

// Its close button is bound each time a hint is shown.
void BuildLargeHint(engine::GameObject& canvas, TUiManager& hud) {
  // Unlike the modal panels this has no full-screen dim: only the 1100 by 620 box itself stops
  // taps.
  engine::Image* panel = kit::Build(canvas, kit::ImageDef{.name = "hintLarge",
                                                          .place = Place::Centred({0, 0}, {1100, 620}),
                                                          .color = palette::kPanel,
                                                          .sprite = "panel",
                                                          .takesTaps = true,
                                                          .active = false});
  hud.hintLarge = &panel->gameObject();
  hud.hintLargeTxt = kit::Build(panel->gameObject(), kit::TextDef{.name = "hintLargeTxt",
                                                                  .place = Place::Centred({0, 60}, {1000, 400}),
                                                                  .fontSize = 44});
  hud.largeHintCloseBtn = kit::Build(panel->gameObject(), kit::ButtonDef{.name = "largeHintCloseBtn",
                                                                         .place = Place::Centred({0, -220}, {320, 110}),
                                                                         .caption = "OK"});
}

// Builds the fine's panel from the shared modal: the picture, the speed, a fixed message and a
// single button. The picture and the speed text are left empty here and kept in the HUD's fields
// for filling in later.
void BuildChallanPanel(engine::GameObject& canvas, TUiManager& hud) {
  engine::GameObject* panel = BuildModal(canvas, "ChallanPanel", "Speeding Fine", {1200, 780});
  hud.ChallanPanel = panel;
  engine::Image* image = kit::Build(*panel, kit::ImageDef{.name = "challanImage",
                                                          .place = Place::Centred({0, 70}, {560, 315}),
                                                          .preserveAspect = true});
  // The image has no picture yet. Disabling the component, and not the object, keeps it from
  // drawing while it stays in place on the panel.
  image->SetEnabled(false);
  hud.challanImage = image;
  hud.challanSpeedText = kit::Build(*panel, kit::TextDef{.name = "challanSpeedText",
                                                         .place = Place::Centred({0, -130}, {800, 80}),
                                                         .fontSize = 48});
  // The fine is paid only by the video; the panel offers nothing else.
  kit::Build(*panel, kit::TextDef{.name = "challanMessage",
                                  .place = Place::Centred({0, -200}, {1100, 60}),
                                  .text = "Watch a video to pay the fine and continue the journey.",
                                  .fontSize = 34});
  // A list of one row, so that this button gets the same look and binding as those from the
  // tables.
  BuildButtons(*panel, hud, {{"PlayChalanWithReward", Place::Centred({0, -290}, {520, 110}), "Watch Video to Pay", "",
                              &TUiManager::PlayChalanWithReward}});
}

// Builds the panel shown at the end of a level: a label and a counter for each row of kCounters,
// then the row of buttons. The box is raised by 140 and reaches from y -170 to 450, which leaves
// room under the title for the three rows.
void BuildCompletePanel(engine::GameObject& canvas, TUiManager& hud) {
  engine::GameObject* panel = BuildModal(canvas, "LevelCompletePanel", "Level Complete", {1400, 620}, {0, 140});
  hud.LevelCompletePanel = panel;
  auto* script = panel->AddComponent<game::CompletePanel>();
  hud.completePaneScript = script;
  // Pointers to the script's counter fields, in the same order as kCounters.
  engine::Ref<game::TextValueAnimator> game::CompletePanel::*fields[] = {
      &game::CompletePanel::levelReward, &game::CompletePanel::collectedCoins, &game::CompletePanel::totalCoins};
  for (std::size_t i = 0; i < kCounters.size(); ++i) {
    const CounterDef& row = kCounters[i];
    kit::Build(*panel, kit::TextDef{.name = std::string(row.name) + "Label",
                                    .place = Place::Centred({-200, row.y}, {400, 90}),
                                    .text = row.label,
                                    .fontSize = 48});
    // Starts at "0" and carries the field's name, so the object can be told from its label,
    // "levelRewardLabel" beside "levelReward".
    engine::Text* value = kit::Build(*panel, kit::TextDef{.name = row.name,
                                                          .place = Place::Centred({200, row.y}, {400, 90}),
                                                          .text = "0",
                                                          .fontSize = 48});
    auto* counter = value->gameObject().AddComponent<game::TextValueAnimator>();
    counter->textField = value;
    counter->duration = kCounterSeconds;
    // The index binds tighter than the member access, so this sets the field that row i stands
    // for.
    script->*fields[i] = counter;
  }
  BuildButtons(*panel, hud, kCompleteButtons);
}

}  // namespace

// Builds the canvas under the parent and returns it with its modal panels hidden behind their HUD
// fields. The object names are part of the contract: BuildDriveReview finds PanelPause and
// LevelCompletePanel by name to add its own buttons, so renaming them would silently drop those.
engine::GameObject& BuildLevelHud(engine::GameObject& parent) {
  // The HUD wakes once every field is set.
  engine::BuildBatch batch;
  engine::GameObject* canvas = engine::GameObject::Create("LevelHud", &parent);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  auto* hud = canvas->AddComponent<TUiManager>();

  // Back to front: what is built later draws on top and takes the taps first.
  hud->DropsEffectScreen = &kit::Build(*canvas, kit::ImageDef{.name = "DropsEffectScreen",
                                                               .color = {0.7f, 0.8f, 1.f, 0.25f},
                                                               .sprite = "screen_drops",
                                                               .active = false})
                                ->gameObject();
  hud->storyBoard = BuildStoryBoard(*canvas);
  BuildOverlays(*canvas, *hud);
  // This and the next two calls use otherCanvas, which is empty until BuildOverlays has run.
  BuildDrivingAids(*hud->otherCanvas);
  game::Minimap& minimap = BuildMinimap(*hud->otherCanvas);
  game::RearViewMirror& mirror = BuildMirrorPicture(*hud->otherCanvas);
  BuildRccCanvas(*canvas, *hud);

  // The three control type buttons get a parent of their own, so they can be switched as a group.
  // The other HUD buttons sit directly on the canvas.
  engine::GameObject* controlButtons = kit::Build(*canvas, kit::PanelDef{.name = "ControlBtns"});
  hud->ControlBtns = controlButtons;
  BuildButtons(*controlButtons, *hud, kControlTypeButtons);
  BuildButtons(*canvas, *hud, kHudButtons);
  BuildIndicatorButtons(*canvas);
  // BuildButtons hands nothing back, so the button is looked up by the name in its table row. The
  // two spellings must stay the same.
  hud->startKillBtn = canvas->Find("startKillBtn");
  BuildDoorButtons(*canvas, *hud);

  // From here on come the panels that must cover the driving controls, so they are built after
  // them.
  BuildLargeHint(*canvas, *hud);
  BuildChallanPanel(*canvas, *hud);
  // The box reaches from y -120 to 320. Between the top of its button row at 20 and the title's
  // lower edge at 190 there is room for the ghost switch, which BuildDriveReview puts at 60 to
  // 160.
  engine::GameObject* pause = BuildModal(*canvas, "PanelPause", "Paused", {1300, 440}, {0, 100});
  BuildButtons(*pause, *hud, kPauseButtons);
  hud->PanelPause = pause;
  BuildCompletePanel(*canvas, *hud);
  // Nothing opens it: a level cannot be failed.
  hud->LevelFailPanel = BuildModal(*canvas, "LevelFailPanel", "Level Failed", {1300, 600});

  // The map shows with the driving controls, and gives its corner to the top-down picture.
  minimap.showWhileShown = hud->rccCanvas;
  // Filled in only now because the list copies the HUD's fields as they stand: set any earlier, it
  // would hold panels that are not built yet.
  minimap.hideWhileShown = {hud->topDownCamIamge, hud->PanelPause, hud->LevelCompletePanel, hud->ChallanPanel,
                            hud->hintLarge, hud->LevelFailPanel};
  // The mirror gives its place to the small hint, which shows only at a stop.
  mirror.showWhileShown = hud->rccCanvas;
  // Differs from the map's list in its first entry: the small hint hides the mirror, while the
  // top-down picture does not.
  mirror.hideWhileShown = {hud->hintsmall, hud->PanelPause, hud->LevelCompletePanel, hud->ChallanPanel,
                           hud->hintLarge, hud->LevelFailPanel};

  // Built after the panels so that a fade covers them too. The loading screen follows and so lies
  // above the fader.
  hud->UIfader = BuildUIFader(*canvas);
  hud->loading = BuildLoadingScreen(*canvas);
  return *canvas;
}

}  // namespace scenes
