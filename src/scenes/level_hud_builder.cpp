#include "scenes/level_hud_builder.h"

#include "level/complete_panel.h"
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
#include "scenes/level_driving_aids_builder.h"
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

// Where a piece sits on the 1920x1080 canvas: the corner it hangs from
// (anchor and pivot, (0,0) bottom left to (1,1) top right), its offset from
// that corner (negative inwards on the far edges) and its size.
struct Place {
  glm::vec2 corner{0.5f, 0.5f};
  glm::vec2 position{0.f};
  glm::vec2 size{100.f};
};

constexpr glm::vec2 kTopLeft{0.f, 1.f}, kTop{0.5f, 1.f}, kTopRight{1.f, 1.f};
constexpr glm::vec2 kLeft{0.f, 0.5f}, kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.f}, kBottomRight{1.f, 0.f};

constexpr float kBannerStrip = 115.f;  // canvas units from the top: the top banners and a margin

constexpr glm::vec4 kButtonColour{0.16f, 0.55f, 0.92f, 1.f};
constexpr glm::vec4 kDoorButtonColour{0.18f, 0.72f, 0.32f, 1.f};
constexpr glm::vec4 kPanelColour{0.08f, 0.1f, 0.16f, 0.92f};
constexpr glm::vec4 kDimColour{0.f, 0.f, 0.f, 0.6f};
constexpr glm::vec4 kHintColour{0.f, 0.f, 0.f, 0.55f};
constexpr glm::vec4 kGaugeColour{0.98f, 0.75f, 0.12f, 1.f};
constexpr glm::vec4 kTextColour{1.f, 1.f, 1.f, 1.f};
constexpr float kCounterSeconds = 1.5f;

// A HUD button bound to one operation; with an argument its name ends in it.
struct ButtonDef {
  const char* name;
  Place place;
  const char* label;
  void (TUiManager::*operation)() = nullptr;
  void (TUiManager::*operationWithArgument)(int) = nullptr;
  int argument = 0;
  bool startsShown = true;
};

// The top corners below kBannerStrip are the banners'; the buttons there sit under them.
const std::vector<ButtonDef> kHudButtons = {
    {"GamePause", {kTopLeft, {40, -kBannerStrip}, {130, 130}}, "II", &TUiManager::GamePause},
    {"RadioBtnClick", {kTopRight, {-240, -kBannerStrip}, {140, 140}}, "Radio", &TUiManager::RadioBtnClick},
    {"PlayBusHorn", {kBottomRight, {-120, 600}, {140, 140}}, "Horn", nullptr, &TUiManager::PlayBusHorn, 0},
    // Shown by the level once its intro is over.
    {"startKillBtn", {kBottomRight, {-300, 600}, {140, 140}}, "Start", &TUiManager::PlayVoiceOnEngineStart, nullptr,
     0, false},
};

const std::vector<ButtonDef> kControlTypeButtons = {
    {"ChnageControl", {kTop, {-160, -40}, {130, 130}}, "Wheel", nullptr, &TUiManager::ChnageControl, 0},
    {"ChnageControl", {kTop, {0, -40}, {130, 130}}, "Buttons", nullptr, &TUiManager::ChnageControl, 1},
    {"ChnageControl", {kTop, {160, -40}, {130, 130}}, "Tilt", nullptr, &TUiManager::ChnageControl, 2},
};

// The pause and complete panels' rows of buttons are set right of centre:
// the medium-rectangle banner those panels show holds the bottom-left corner.
const std::vector<ButtonDef> kPauseButtons = {
    {"ResumeGame", {kCentre, {-180, -120}, {280, 120}}, "Resume", &TUiManager::ResumeGame},
    {"Restart", {kCentre, {140, -120}, {280, 120}}, "Restart", &TUiManager::Restart},
    {"Home", {kCentre, {460, -120}, {280, 120}}, "Home", &TUiManager::Home},
};

const std::vector<ButtonDef> kCompleteButtons = {
    {"Home", {kCentre, {-180, -300}, {280, 120}}, "Home", &TUiManager::Home},
    {"Restart", {kCentre, {140, -300}, {280, 120}}, "Restart", &TUiManager::Restart},
    {"Next", {kCentre, {460, -300}, {280, 120}}, "Next", &TUiManager::Next},
};

// The complete panel's rows: label and the counter named after its field.
struct CounterDef {
  const char* label;
  const char* name;
  float y;
};
const std::vector<CounterDef> kCounters = {
    {"Reward", "levelReward", 160.f},
    {"Collected", "collectedCoins", 60.f},
    {"Total", "totalCoins", -40.f},
};

engine::GameObject* Create(const std::string& name, engine::GameObject& parent, const Place& place,
                           bool active = true) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = place.corner;
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  o->SetActive(active);
  return o;
}

engine::GameObject* Stretched(const std::string& name, engine::GameObject& parent, bool active = true) {
  auto* o = engine::GameObject::Create(name, &parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  o->SetActive(active);
  return o;
}

engine::Image* AddImage(engine::GameObject& o, const glm::vec4& colour, bool takesTaps) {
  auto* image = o.AddComponent<engine::Image>();
  image->color = colour;
  image->raycastTarget = takesTaps;
  return image;
}

engine::Text* AddText(engine::GameObject& o, const std::string& text, int fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto* label = o.AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = kTextColour;
  label->raycastTarget = false;
  return label;
}

engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                    int fontSize) {
  return AddText(*Create(name, parent, place), text, fontSize);
}

engine::Button* AddButton(engine::GameObject& parent, const std::string& name, const Place& place,
                          const std::string& label, const glm::vec4& colour, bool active = true) {
  engine::GameObject* o = Create(name, parent, place, active);
  AddImage(*o, colour, true);
  AddText(*Stretched("Label", *o), label, 34);
  return o->AddComponent<engine::Button>();
}

void BuildButtons(engine::GameObject& parent, TUiManager& hud, const std::vector<ButtonDef>& defs) {
  for (const ButtonDef& def : defs) {
    const std::string name =
        def.operationWithArgument ? std::string(def.name) + " " + std::to_string(def.argument) : def.name;
    engine::Button* button = AddButton(parent, name, def.place, def.label, kButtonColour, def.startsShown);
    if (def.operation) {
      button->onClick.Add(&hud, def.operation);
    } else if (def.operationWithArgument) {
      TUiManager* owner = &hud;
      const auto operation = def.operationWithArgument;
      const int argument = def.argument;
      button->onClick.AddBound(owner, [owner, operation, argument] { (owner->*operation)(argument); });
    }
  }
}

// A modal panel: a full-screen dim that takes every tap, and its box.
engine::GameObject* BuildModal(engine::GameObject& parent, const std::string& name, const std::string& title,
                               glm::vec2 boxSize) {
  engine::GameObject* panel = Stretched(name, parent, false);
  AddImage(*panel, kDimColour, true);
  AddImage(*Create("Box", *panel, {kCentre, {0, 0}, boxSize}), kPanelColour, true);
  Label(*panel, "Title", title, {kCentre, {0, boxSize.y * 0.5f - 80.f}, {boxSize.x, 100}}, 64);
  return panel;
}

// The vehicle package's controls, with the gear buttons and pedals reporting to the HUD.
void BuildRccCanvas(engine::GameObject& canvas, TUiManager& hud) {
  engine::GameObject* rcc = Stretched("rccCanvas", canvas);
  engine::BuildDrivingControls(*rcc);
  hud.rccCanvas = rcc;

  struct Gear {
    const char* packageName;
    const char* field;
    engine::Ref<engine::Image> TUiManager::*image;
    void (TUiManager::*press)();
  };
  for (const Gear& gear : {Gear{"SelectDrive", "DGearBTn", &TUiManager::DGearBTn, &TUiManager::PressD},
                           Gear{"SelectReverse", "RGearBTn", &TUiManager::RGearBTn, &TUiManager::PressR}}) {
    engine::GameObject* o = rcc->Find(gear.packageName);
    if (!o) continue;
    o->name = gear.field;
    hud.*gear.image = o->GetComponent<engine::Image>();
    o->GetComponent<engine::Button>()->onClick.Add(&hud, gear.press);
  }
  if (engine::GameObject* brake = rcc->Find("BrakePedal")) {
    auto* pedal = brake->GetComponent<engine::PedalControl>();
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
  engine::GameObject* other = Stretched("otherCanvas", canvas);
  hud.otherCanvas = other;

  engine::GameObject* topDown = Create("topDownCamIamge", *other, {kTopLeft, {40, -280}, {480, 270}}, false);
  AddImage(*topDown, kTextColour, false);
  hud.topDownCamIamge = topDown;
  engine::GameObject* indicator = Create("topDownCamIndicator", *topDown, {kTopLeft, {10, -10}, {60, 60}}, false);
  AddImage(*indicator, kGaugeColour, false);
  hud.topDownCamIndicator = indicator;

  engine::GameObject* hint = Create("hintsmall", *other, {kTop, {0, -200}, {1200, 90}}, false);
  AddImage(*hint, kHintColour, false);
  hud.hintsmall = hint;
  hud.hintSmallTxt = AddText(*Stretched("hintSmallTxt", *hint), "", 40);

  // The frame rate above the speedometer, hidden until a tester asks for it (F3 in a window).
  engine::Text* rate = Label(*other, "FrameRate", "", {kBottom, {0, 170}, {460, 44}}, 30);
  rate->gameObject().AddComponent<game::FPSDisplay>()->uguiText = rate;
  rate->gameObject().SetActive(false);

  engine::Text* subtitle = Label(*other, "subtitle", "", {kBottom, {0, 460}, {1400, 160}}, 40);
  subtitle->gameObject().SetActive(false);
  hud.subtitle = subtitle;

  engine::GameObject* gauge = Create("fuelImageCOntainer", *other, {kLeft, {60, 0}, {110, 420}}, false);
  AddImage(*gauge, kHintColour, false);
  hud.fuelImageCOntainer = gauge;
  engine::Image* filler = AddImage(*Stretched("FuelFiller", *gauge), kGaugeColour, false);
  filler->type = engine::ImageType::Filled;
  filler->fillMethod = engine::FillMethod::Vertical;
  filler->SetFillAmount(0.f);
  hud.FuelFiller = filler;

  engine::GameObject* coin = Create("addCoinImage", *other, {kTop, {420, -kBannerStrip - 45}, {90, 90}});
  AddImage(*coin, kGaugeColour, false)->sprite = "coin";
  auto* tween = coin->AddComponent<engine::TweenAnimation>();
  tween->id = "addCoin";
  tween->effect = engine::TweenEffect::PunchScale;
  tween->strength = glm::vec3(0.3f);
  tween->duration = 0.4f;
  tween->autoplay = false;
  hud.addCoinImage = tween;
}

void BuildDoorButtons(engine::GameObject& canvas, TUiManager& hud) {
  const Place doorPlace{kCentre, {0, -240}, {420, 130}};
  engine::Button* open = AddButton(canvas, "doorOpenBtn", doorPlace, "Open Door", kDoorButtonColour, false);
  open->onClick.Add(&hud, &TUiManager::DoorOpenClick);
  hud.doorOpenBtn = open;
  engine::Button* close = AddButton(canvas, "doorCloseBtn", doorPlace, "Close Door", kDoorButtonColour, false);
  close->onClick.Add(&hud, &TUiManager::DoorCloseClick);
  hud.doorCloseBtn = close;
}

// Its close button is bound each time a hint is shown.
void BuildLargeHint(engine::GameObject& canvas, TUiManager& hud) {
  engine::GameObject* panel = Create("hintLarge", canvas, {kCentre, {0, 0}, {1100, 620}}, false);
  AddImage(*panel, kPanelColour, true);
  hud.hintLarge = panel;
  hud.hintLargeTxt = Label(*panel, "hintLargeTxt", "", {kCentre, {0, 60}, {1000, 400}}, 44);
  hud.largeHintCloseBtn = AddButton(*panel, "largeHintCloseBtn", {kCentre, {0, -220}, {320, 110}}, "OK", kButtonColour);
}

void BuildChallanPanel(engine::GameObject& canvas, TUiManager& hud) {
  engine::GameObject* panel = BuildModal(canvas, "ChallanPanel", "Speeding Fine", {1200, 780});
  hud.ChallanPanel = panel;
  engine::GameObject* photo = Create("challanImage", *panel, {kCentre, {0, 70}, {560, 315}});
  engine::Image* image = AddImage(*photo, kTextColour, false);
  image->preserveAspect = true;
  image->SetEnabled(false);
  hud.challanImage = image;
  hud.challanSpeedText = Label(*panel, "challanSpeedText", "", {kCentre, {0, -130}, {800, 80}}, 48);
  // The fine is paid only by the video; the panel offers nothing else.
  Label(*panel, "challanMessage", "Watch a video to pay the fine and continue the journey.",
        {kCentre, {0, -200}, {1100, 60}}, 34);
  BuildButtons(*panel, hud, {{"PlayChalanWithReward", {kCentre, {0, -290}, {520, 110}}, "Watch Video to Pay",
                              &TUiManager::PlayChalanWithReward}});
}

void BuildCompletePanel(engine::GameObject& canvas, TUiManager& hud) {
  engine::GameObject* panel = BuildModal(canvas, "LevelCompletePanel", "Level Complete", {1400, 860});
  hud.LevelCompletePanel = panel;
  auto* script = panel->AddComponent<game::CompletePanel>();
  hud.completePaneScript = script;
  engine::Ref<game::TextValueAnimator> game::CompletePanel::*fields[] = {
      &game::CompletePanel::levelReward, &game::CompletePanel::collectedCoins, &game::CompletePanel::totalCoins};
  for (std::size_t i = 0; i < kCounters.size(); ++i) {
    const CounterDef& row = kCounters[i];
    Label(*panel, std::string(row.name) + "Label", row.label, {kCentre, {-200, row.y}, {400, 90}}, 48);
    engine::Text* value = Label(*panel, row.name, "0", {kCentre, {200, row.y}, {400, 90}}, 48);
    auto* counter = value->gameObject().AddComponent<game::TextValueAnimator>();
    counter->textField = value;
    counter->duration = kCounterSeconds;
    script->*fields[i] = counter;
  }
  BuildButtons(*panel, hud, kCompleteButtons);
}

}  // namespace

engine::GameObject& BuildLevelHud(engine::GameObject& parent) {
  // The HUD wakes once every field is set.
  engine::BuildBatch batch;
  engine::GameObject* canvas = engine::GameObject::Create("LevelHud", &parent);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  auto* hud = canvas->AddComponent<TUiManager>();

  // Back to front: what is built later draws on top and takes the taps first.
  engine::GameObject* drops = Stretched("DropsEffectScreen", *canvas, false);
  AddImage(*drops, {0.7f, 0.8f, 1.f, 0.25f}, false)->sprite = "screen_drops";
  hud->DropsEffectScreen = drops;
  hud->storyBoard = BuildStoryBoard(*canvas);
  BuildOverlays(*canvas, *hud);
  BuildDrivingAids(*hud->otherCanvas);
  BuildRccCanvas(*canvas, *hud);

  engine::GameObject* controlButtons = Stretched("ControlBtns", *canvas);
  hud->ControlBtns = controlButtons;
  BuildButtons(*controlButtons, *hud, kControlTypeButtons);
  BuildButtons(*canvas, *hud, kHudButtons);
  hud->startKillBtn = canvas->Find("startKillBtn");
  BuildDoorButtons(*canvas, *hud);

  BuildLargeHint(*canvas, *hud);
  BuildChallanPanel(*canvas, *hud);
  engine::GameObject* pause = BuildModal(*canvas, "PanelPause", "Paused", {1300, 600});
  BuildButtons(*pause, *hud, kPauseButtons);
  hud->PanelPause = pause;
  BuildCompletePanel(*canvas, *hud);
  // Nothing opens it: a level cannot be failed.
  hud->LevelFailPanel = BuildModal(*canvas, "LevelFailPanel", "Level Failed", {1300, 600});

  hud->UIfader = BuildUIFader(*canvas);
  hud->loading = BuildLoadingScreen(*canvas);
  return *canvas;
}

}  // namespace scenes
