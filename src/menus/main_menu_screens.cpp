// The main menu's screen changes (main menu to garage and back, behind the
// screen-change curtain) and its focus mode.

#include "menus/main_menu.h"

#include "menus/bus_selection.h"
#include "menus/menu_services.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "state/analytics_event_names.h"
#include "state/sound_manager.h"

namespace game {

namespace {

// The waits after the cover and uncover animations start. Both directions use them, so a full
// screen change takes about 0.9 seconds.
constexpr double kCoverSeconds = 0.5;
constexpr double kUncoverSeconds = 0.4;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void MainMenu::PlayTransition(const char* state) {
  if (engine::Animator* animator = transAnimator.get()) animator->Play(state);
}

// A tap while the curtain is moving is ignored, so two changes never interleave.
void MainMenu::StartButtonClick() {
  menu::PlaySfx(SoundManager::ButtonClick3);
  if (changingScreen_) return;
  changingScreen_ = true;
  StartRoutine(MenuToBusSelection());
}

// Bus, panel and cameras are swapped after the cover wait and before the uncover starts, so the
// player does not see the change happen. The garage panel follows once the uncover wait is over.
engine::Routine MainMenu::MenuToBusSelection() {
  PlayTransition(kScreenCover);
  co_await engine::WaitForSeconds(kCoverSeconds);
  activeScreen = ActiveScreen::BusSelection;
  SetActive(timelineBus, false);
  SetActive(mainMenuPanel, false);
  SetActive(mmCamera, false);
  SetActive(bsCamera, true);
  PlayTransition(kScreenUncover);
  co_await engine::WaitForSeconds(kUncoverSeconds);
  SetActive(busSelectionPanel, true);
  // The garage is started after its panel has been activated.
  if (BusSelection* garage = busSelection.get()) garage->MyStart();
  menu::LogEvent(AnalyticsEventNames::kClickStartButton);
  // Released only now, so taps are refused for the whole change.
  changingScreen_ = false;
}

void MainMenu::BusSelectionToMenu() {
  menu::PlaySfx(SoundManager::ButtonClick2);
  if (changingScreen_) return;
  changingScreen_ = true;
  StartRoutine(BusSelectionToMainMenu());
}

engine::Routine MainMenu::BusSelectionToMainMenu() {
  // Set before the curtain moves, whereas the way to the garage sets it after the cover wait.
  // ActiveFocusPanel goes by this value to pick its panel and camera.
  activeScreen = ActiveScreen::MainMenu;
  PlayTransition(kScreenCover);
  co_await engine::WaitForSeconds(kCoverSeconds);
  // The bus on display in the garage is put away under the curtain, before the menu camera comes
  // on.
  if (BusSelection* garage = busSelection.get())
    if (engine::GameObject* bus = garage->CurrentVehicleObject()) bus->SetActive(false);
  SetActive(busSelectionPanel, false);
  SetActive(bsCamera, false);
  SetActive(mmCamera, true);
  PlayTransition(kScreenUncover);
  co_await engine::WaitForSeconds(kUncoverSeconds);
  // The menu's own bus and panel return together after the uncover wait.
  SetActive(timelineBus, true);
  SetActive(mainMenuPanel, true);
  changingScreen_ = false;
}

// Swaps the current screen for the free camera and back. In the garage, true hides the garage
// panel, its camera and the cash counter, then shows the focus panel and the rotating camera;
// false reverses all five.
void MainMenu::ActiveFocusPanel(bool value) {
  const bool garage = activeScreen == ActiveScreen::BusSelection;
  engine::GameObject* screenPanel = mainMenuPanel.get();
  // In the garage the panel is taken from the BusSelection component, not from this class's own
  // busSelectionPanel; without that component no panel is switched.
  if (garage) screenPanel = busSelection ? busSelection->busSelectionPanel.get() : nullptr;
  engine::GameObject* screenCamera = garage ? bsCamera.get() : mmCamera.get();
  if (screenPanel) screenPanel->SetActive(!value);
  SetActive(topCash, !value);
  if (screenCamera) screenCamera->SetActive(!value);
  SetActive(focusPanel, value);
  SetActive(rotationalCam, value);
}

// Here true means the menu is shown, the opposite sense to ActiveFocusPanel. No camera is touched,
// and the main menu panel is used whatever activeScreen says.
void MainMenu::RotationalPanelIsActive(bool value) {
  SetActive(mainMenuPanel, value);
  SetActive(topCash, value);
  SetActive(focusPanel, !value);
}

}  // namespace game
