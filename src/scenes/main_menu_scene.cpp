/*
 * Builds the main menu scene in code: the controller objects, three cameras, the showroom and one
 * canvas with its screens. MainMenu is the shared state: helpers create a piece, store it in one
 * of the menu's fields and bind its buttons to menu methods, and later helpers read the fields
 * that earlier ones filled. The order of calls in BuildMainMenuScene therefore matters: the orbit
 * needs rotationalCam, the drag area needs the orbit component, and the rewards need
 * mainMenuPanel. The cameras and the main menu panel are created inactive.
 */
#include "scenes/main_menu_scene.h"

#include "menus/bus_selection.h"
#include "menus/camera_drag.h"
#include "menus/load_scene_manager.h"
#include "menus/main_menu.h"
#include "menus/rotate_cam_with_touch.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/main_menu_scene_extras.h"
#include "scenes/main_menu_scene_garage.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"
#include "scenes/menu_cut_scene_builder.h"
#include "render/fps_checker.h"
#include "scenes/reward_panels.h"
#include "scenes/scene_flow_registry.h"
#include "scenes/sound_and_prompts_builder.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

using game::MainMenu;

constexpr glm::vec2 kWideButton{420.f, 110.f};
constexpr glm::vec2 kCornerButton{300.f, 100.f};
constexpr float kOrbitDistance = 18.f;
constexpr float kOrbitHeight = 4.f;
constexpr float kOrbitCreep = 6.f;  // degrees per second while nobody drags

// A camera object, named after the field that holds it, looking at the showroom.
engine::GameObject* MenuCamera(const std::string& name, glm::vec3 position, bool active) {
  auto* o = engine::GameObject::Create(name);
  o->AddComponent<engine::Camera>();
  o->transform().localPosition = position;
  // The three menu cameras start out aimed at the same point, 1.5 above the origin, so the
  // position passed in alone decides the first view.
  o->transform().LookAt({0.f, 1.5f, 0.f});
  o->SetActive(active);
  return o;
}

// One row of the main menu's button table. BuildMainMenuPanel makes a button from each row and
// binds its click to the row's method, so another plain button needs only another row.
struct MenuButton {
  // Becomes the name of the button's object, and other code finds the button by it: the extras
  // look up "StartButtonClick" and "ClickFreeCoins" under the panel. After a rename those lookups
  // find nothing and their additions are dropped without a message.
  const char* operation;
  const char* caption;
  glm::vec2 centre;
  glm::vec2 size;
  void (MainMenu::*method)();
  glm::vec4 color;
};

const MenuButton kMainMenuButtons[] = {
    {"StartButtonClick", "Start", {0.f, -330.f}, {520.f, 140.f}, &MainMenu::StartButtonClick, kit::palette::kPrimary},
    {"SettingOpen", "Settings", {-780.f, 330.f}, kCornerButton, &MainMenu::SettingOpen, kit::palette::kButton},
    {"ExitClick", "Exit", {-780.f, -450.f}, kCornerButton, &MainMenu::ExitClick, kit::palette::kBack},
    {"OnClickDailyReward",
     "Daily Reward",
     {-740.f, 60.f},
     kWideButton,
     &MainMenu::OnClickDailyReward,
     kit::palette::kBuy},
    {"ClickFreeCoins",
     "Free Coins (video)",
     {-740.f, -110.f},
     kWideButton,
     &MainMenu::ClickFreeCoins,
     kit::palette::kVideo},
};

void BindButton(engine::Button& button, MainMenu& menu, void (MainMenu::*method)()) {
  button.onClick.Add(&menu, method);
}

// Returns the panel instead of storing it; BuildMainMenuScene puts it in menu.mainMenuPanel, where
// the rewards and the extras later pick it up as a parent for their own objects.
engine::GameObject* BuildMainMenuPanel(engine::GameObject& canvas, MainMenu& menu) {
  engine::GameObject* panel = kit::Build(canvas, kit::PanelDef{.name = "mainMenuPanel", .active = false});
  kit::BuildTitle(*panel, kit::TextDef{.name = "GameTitle",
                                       .place = kit::Place::Centred({0.f, 400.f}, {880.f, 120.f}),
                                       .text = SceneFlowData().splashTitle,
                                       .fontSize = 72}, {900.f, 130.f})
      ->color = kit::palette::kCoin;
  for (const MenuButton& b : kMainMenuButtons)
    BindButton(*kit::Build(*panel, kit::ButtonDef{.name = b.operation,
                                                  .place = kit::Place::Centred(b.centre, b.size),
                                                  .caption = b.caption,
                                                  .color = b.color}),
               menu, b.method);
  return panel;
}

// The counter hangs on the canvas and not on the main menu panel, so switching that panel off does
// not hide it. The menu keeps both the box, to show or hide it, and the text, to write the amount.
void BuildCoinCounter(engine::GameObject& canvas, MainMenu& menu) {
  engine::GameObject* topCash =
      kit::Build(canvas, kit::PanelDef{.name = "topCash", .place = kit::Place::Centred({740.f, 370.f}, {360.f, 90.f})});
  kit::Build(*topCash, kit::ImageDef{.name = "Background",
                                     .place = kit::Place::Centred({0.f, 0.f}, {360.f, 90.f}),
                                     .color = kit::palette::kPanel,
                                     .sprite = "panel"});
  kit::Build(*topCash, kit::ImageDef{.name = "CoinIcon",
                                     .place = kit::Place::Centred({-130.f, 0.f}, {70.f, 70.f}),
                                     .color = kit::palette::kCoin,
                                     .sprite = "coin"});
  menu.topCash = topCash;
  menu.CashText = kit::Build(
      *topCash,
      kit::TextDef{
          .name = "CashText", .place = kit::Place::Centred({40.f, 0.f}, {260.f, 80.f}), .text = "0", .fontSize = 48});
  topCash->SetActive(false);
}

// The frame rate under the title, hidden until a tester asks for it (F3 in a window).
void BuildFrameRate(engine::GameObject& canvas) {
  engine::Text* rate = kit::Build(canvas, kit::TextDef{.name = "FrameRate",
                                                       .place = kit::Place::Centred({0.f, 290.f}, {420.f, 44.f}),
                                                       .text = "",
                                                       .fontSize = 30});
  // The checker sits on the same object as the text it is given, so the one switch below turns off
  // both the display and the component behind it.
  rate->gameObject().AddComponent<game::FpsChecker>()->fpsText = rate;
  rate->gameObject().SetActive(false);
}

// The settings panel of the sound service, closed again by its Save button.
void BuildSettings(engine::GameObject& canvas, MainMenu& menu) {
  engine::GameObject* panel = BuildSettingPanel(canvas);
  menu.settingPanel = panel;
  // The save button is found by name, and the handler is added only when both the object and its
  // Button exist. The lambda captures the menu by reference and tests the two panels at the time
  // of the click, not now, so it copes with a field that is empty by then.
  if (engine::GameObject* save = panel->Find("SaveClick"))
    if (auto* button = save->GetComponent<engine::Button>())
      button->onClick.AddBound(&menu, [&menu] {
        if (menu.settingPanel) menu.settingPanel->SetActive(false);
        if (menu.mainMenuPanel) menu.mainMenuPanel->SetActive(true);
      });
}

void BuildExitPanel(engine::GameObject& canvas, MainMenu& menu) {
  engine::GameObject* panel = kit::BuildModal(canvas, "exitPanel");
  kit::Build(*panel, kit::ImageDef{.name = "Frame",
                                   .place = kit::Place::Centred({0.f, 0.f}, {900.f, 500.f}),
                                   .color = kit::palette::kPanel,
                                   .sprite = "panel"});
  kit::Build(*panel, kit::TextDef{.name = "Question",
                                  .place = kit::Place::Centred({0.f, 100.f}, {860.f, 120.f}),
                                  .text = "Do you really want to quit?",
                                  .fontSize = 52});
  BindButton(*kit::Build(*panel, kit::ButtonDef{.name = "QuitApp",
                                                .place = kit::Place::Centred({-200.f, -120.f}, {320.f, 110.f}),
                                                .caption = "Yes",
                                                .color = kit::palette::kBack}),
             menu, &MainMenu::QuitApp);
  BindButton(*kit::Build(*panel, kit::ButtonDef{.name = "NoQuit",
                                                .place = kit::Place::Centred({200.f, -120.f}, {320.f, 110.f}),
                                                .caption = "No",
                                                .color = kit::palette::kPrimary}),
             menu, &MainMenu::NoQuit);
  menu.exitPanel = panel;
}

// The timed rewards, the spin wheel and the daily reward. Their root stays
// active so the menu can ask for the daily count at once; the spin-wheel
// button and the timed reward belong to the main menu screen; closing the
// daily reward goes to the main menu screen.
void BuildRewards(engine::GameObject& canvas, MainMenu& menu) {
  BuildRewardPanels(canvas);
  engine::GameObject* root = canvas.Find("RewardPanels");
  // The root is found by name under the canvas. Without it the function returns early, leaving the
  // menu's dailyRewards and DailyRewardPanel unset and the main menu panel without the two reward
  // objects.
  if (!root) {
    engine::Log::Error("MainMenu scene: the reward panels have no \"RewardPanels\" root; no daily reward is offered");
    return;
  }
  menu.dailyRewards = root->GetComponent<engine::DailyRewards>();
  // Being moved under the main menu panel makes these two show and hide with it, so mainMenuPanel
  // has to be set before this runs. One that is not found is skipped without a message.
  for (const char* onMainMenu : {"OpenSpinWheel", "TimedReward"})
    if (engine::GameObject* o = root->Find(onMainMenu)) o->SetParent(menu.mainMenuPanel.get(), false);
  menu.DailyRewardPanel = root->Find("DailyRewardPanel");
  engine::GameObject* close = root->Find("DailyRewardPanel/CloseDailyReward");
  // A missing close object yields a null button here, so one test covers both a missing object and
  // a missing component.
  if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr)
    button->onClick.Add(&menu, &MainMenu::ActiveMainMenuScreen);
  // Checked after the wiring, so the parts that were found are connected even when another is
  // lacking, and one message covers all three.
  if (!menu.dailyRewards || !menu.DailyRewardPanel || !close)
    engine::Log::Error("MainMenu scene: the reward panels lack the daily rewards, their panel or its close button");
}

// Shown in focus mode; it lets every tap through to the drag area.
void BuildFocusPanel(engine::GameObject& canvas, MainMenu& menu) {
  engine::GameObject* panel = kit::Build(canvas, kit::PanelDef{.name = "focusPanel", .active = false});
  kit::Build(*panel, kit::TextDef{.name = "Hint",
                                  .place = kit::Place::Centred({0.f, -460.f}, {900.f, 80.f}),
                                  .text = "Drag to look around",
                                  .fontSize = 40});
  menu.focusPanel = panel;
}

void BuildTransition(engine::GameObject& canvas, MainMenu& menu) {
  auto* animator = kit::Build(canvas, kit::PanelDef{.name = "transAnimator"})->AddComponent<engine::Animator>();
  // The states go by MainMenu's own constants, so the menu and this animator cannot drift apart on
  // the names.
  animator->AddState(MainMenu::kScreenCover, 0.5f);
  animator->AddState(MainMenu::kScreenUncover, 0.4f);
  menu.transAnimator = animator;
}

// Focus mode's orbit camera: it circles the showroom spot, where the bus of
// either screen stands, from a little further out than the defaults suit a
// car, since a bus is long.
void BuildOrbitCamera(MainMenu& menu) {
  // The spot is an empty object that gets no position here. AddCameraMotion later reads it back
  // through orbit->playerCar and uses it as the target for the other two cameras, so it serves
  // more than the orbit.
  engine::GameObject* spot = engine::GameObject::Create("showroomSpot");
  auto* orbit = menu.rotationalCam->AddComponent<game::RotateCamWithTouch>();
  orbit->playerCar = spot;
  orbit->thisCam = menu.rotationalCam->GetComponent<engine::Camera>();
  orbit->pivot = engine::GameObject::Create("pivot", menu.rotationalCam.get());
  orbit->TPSDistance = kOrbitDistance;
  orbit->TPSHeight = kOrbitHeight;
  orbit->autoRotateSpeed = kOrbitCreep;
  orbit->orbitReset = true;
}

// The drag area behind every screen: a drag anywhere the screens leave free
// enters focus mode and turns the orbit camera.
void BuildDragArea(engine::GameObject& canvas, MainMenu& menu) {
  // The image is clear, so nothing shows, but it must take taps to receive a drag at all; hence
  // the two settings together.
  engine::GameObject* drag =
      &kit::Build(canvas, kit::ImageDef{.name = "mobileDrag", .color = kit::palette::kClear, .takesTaps = true})
           ->gameObject();
  auto* area = drag->AddComponent<game::CameraDrag>();
  area->menu = &menu;
  // Fetches the component that BuildOrbitCamera added. If that had not run yet, there would be no
  // orbit to find and a drag would have nothing to turn.
  area->cam = menu.rotationalCam->GetComponent<game::RotateCamWithTouch>();
  auto* sound = drag->AddComponent<engine::AudioSource>();
  // Keeps the sound from playing as the scene starts; the drag component gets the source as its
  // dragsound.
  sound->playOnAwake = false;
  sound->SetClip(engine::AudioClip::Create("CameraDrag", 0.4f));
  area->dragsound = sound;
  menu.mobileDrag = drag;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
  auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
  auto* garage = engine::GameObject::Create("busSelection")->AddComponent<game::BusSelection>();
  // The menu and the garage refer to each other, so both components have to exist before either
  // link can be set.
  menu->busSelection = garage;
  garage->mainMenu = menu;

  // Three-quarter views from the front, on the door side.
  menu->mmCamera = MenuCamera("mmCamera", {9.f, 3.5f, 11.f}, false);
  menu->bsCamera = MenuCamera("bsCamera", {7.f, 3.f, 10.f}, false);
  menu->rotationalCam = MenuCamera("rotationalCam", {0.f, 5.f, -16.f}, false);
  // Of the three cameras only this one carries the main camera tag.
  menu->mmCamera->tag = engine::Camera::kMainCameraTag;
  // front() needs at least one bus in the list. ReadBusList provides for that by falling back to
  // the built-in bus when the file has no good entry.
  menu->timelineBus = BuildTimelineBus(BusListData().front());
  BuildShowroom(*garage, BusListData(), menu->bsCamera.get());

  BuildOrbitCamera(*menu);

  engine::GameObject* canvas = BuildSceneCanvas();
  // The first child of the canvas, so that the screens added after it lie in front and the drag
  // area gets only what they leave free.
  BuildDragArea(*canvas, *menu);

  menu->mainMenuPanel = BuildMainMenuPanel(*canvas, *menu);
  BuildGarageScreen(*canvas, *garage, *menu);
  // The garage's panel is read from the garage's field, so this copy has to follow
  // BuildGarageScreen.
  menu->busSelectionPanel = garage->busSelectionPanel;
  BuildCoinCounter(*canvas, *menu);
  BuildFrameRate(*canvas);
  BuildFocusPanel(*canvas, *menu);
  BuildRewards(*canvas, *menu);
  BuildSettings(*canvas, *menu);
  BuildExitPanel(*canvas, *menu);
  BuildNotEnoughPanel(*canvas, *garage);
  // Added after the screens, so that its cover lies over them; the loading screen comes later
  // still.
  BuildTransition(*canvas, *menu);
  menu->loading = BuildLoadingScreen(*canvas);
  // Runs once the panels, the cameras and the orbit component are in place, because the extras
  // reach them through the menu's fields and leave out whatever is null.
  AddMainMenuExtras(*canvas, *menu);
  BuildMenuCutScene(scene, *menu);
}

}  // namespace scenes
