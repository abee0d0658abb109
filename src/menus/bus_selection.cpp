/*
 * Keeps the shown bus, its panel buttons and the saved keys in step. MyStart grants bus 0 and
 * shows the saved choice. Buy and the trial reward write a bus's key, then refresh through
 * CheckVehicleStatus, which reads the keys back to pick the buttons. SelectVehicle tests the same
 * keys again before it saves the bus and hands over to the loading screen. The handlers share
 * currentVehicle and reach its entry through Current, which is null for an index outside the list.
 */
#include "menus/bus_selection.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "menus/load_scene_manager.h"
#include "menus/main_menu.h"
#include "menus/menu_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/tweens/tweens.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/analytics_event_names.h"
#include "state/sound_manager.h"

#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetFill(const engine::Ref<engine::Image>& bar, float value) {
  if (engine::Image* image = bar.get()) image->SetFillAmount(value);
}

}  // namespace

std::string BusSelection::OwnedKey(int index) { return "Vehicle" + std::to_string(index); }
std::string BusSelection::TrialKey(int index) { return "TryVehicle" + std::to_string(index); }

// The sign is tested before the cast, which would turn -1 into a huge unsigned value.
bool BusSelection::ValidIndex(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < vehicles.size();
}

// The pointer leads into the vector, so don't keep it across a change of the list.
const Vehicle* BusSelection::Current() const {
  return ValidIndex(currentVehicle) ? &vehicles[static_cast<std::size_t>(currentVehicle)] : nullptr;
}

engine::GameObject* BusSelection::CurrentVehicleObject() const {
  const Vehicle* v = Current();
  return v ? v->vehicle.get() : nullptr;
}

// Does not hide the bus shown before. The index is stored even when it is out of range; Current is
// then null and the handlers that ask it do nothing.
void BusSelection::ShowVehicle(int index) {
  currentVehicle = index;
  const Vehicle* v = Current();
  if (!v) return;
  if (engine::GameObject* bus = v->vehicle.get()) bus->SetActive(true);
  if (engine::GameObject* tweens = v->busTween.get()) engine::Tweens::Restart(*tweens, kBusActive);
}

void BusSelection::MyStart() {
  // Written before the first status check, which would otherwise put a price on bus 0 in a fresh
  // save.
  engine::PlayerPrefs::SetInt(OwnedKey(0), 1);
  if (vehicles.empty()) {
    engine::Log::Error("BusSelection.MyStart: the garage has no buses; give the scene its bus list");
    return;
  }
  int selected = engine::PlayerPrefs::GetInt("SelectedVehicle");
  if (!ValidIndex(selected)) {
    engine::Log::Warning("BusSelection.MyStart: saved bus " + std::to_string(selected) + " is not in the list of " +
                         std::to_string(vehicles.size()) + "; showing bus 0");
    // Only the local value is replaced; the saved key stays as it is until SelectVehicle writes
    // it.
    selected = 0;
  }
  ShowVehicle(selected);
  CheckVehicleStatus(currentVehicle);
  // Read after the first check: the first bus of the scene's first opening
  // offers no trial; every later check does.
  if (menu::RemoteSwitchOn("RewardedVideoTryVehicle")) IsTryVehicleOn = true;
}

void BusSelection::CheckVehicleStatus() { CheckVehicleStatus(currentVehicle); }

void BusSelection::CheckVehicleStatus(int index) {
  if (!ValidIndex(index)) {
    engine::Log::Warning("BusSelection.CheckVehicleStatus: no bus " + std::to_string(index));
    return;
  }
  // Ownership comes first and wins over a trial. Any non-zero value means owned, while a trial
  // needs exactly 1.
  if (engine::PlayerPrefs::GetInt(OwnedKey(index)) != 0) {
    SetActive(priceObject, false);
    SetActive(buyButton, false);
    SetActive(selectButton, true);
    SetActive(TryBtn, false);
  } else {
    SetActive(priceObject, true);
    SetActive(buyButton, true);
    SetActive(selectButton, false);
    // A trial overrides the buy look set just above: with "Vehicle3" at 0 and "TryVehicle3" at 1,
    // bus 3 hides its price and can be selected.
    if (engine::PlayerPrefs::GetInt(TrialKey(index)) == 1) {
      SetActive(priceObject, false);
      SetActive(buyButton, false);
      SetActive(selectButton, true);
      SetActive(TryBtn, false);
    } else {
      SetActive(TryBtn, IsTryVehicleOn);
    }
  }
  // The reference is taken only after the index check at the top. Ratings and price are filled in
  // for owned buses too.
  const Vehicle& v = vehicles[static_cast<std::size_t>(index)];
  SetFill(Speed, v.speed);
  SetFill(brake, v.brake);
  SetFill(handling, v.handling);
  SetFill(controls, v.controls);
  if (engine::Text* text = priceText.get()) text->text = std::to_string(v.price);
}

void BusSelection::Buy() {
  const Vehicle* v = Current();
  if (!v) return;
  if (engine::PlayerPrefs::GetInt(OwnedKey(currentVehicle)) != 0) return;  // owned: nothing to pay for
  const int cash = engine::PlayerPrefs::GetInt("Cash");
  // Cash equal to the price is enough: 500 coins buy a 500 bus and leave 0, while 499 open the
  // panel and change no key.
  if (cash < v->price) {
    SetActive(notEnoughPanel, true);
    menu::PlaySfx(SoundManager::ButtonClick2);
    return;
  }
  // The ownership key must be written before CheckVehicleStatus below, which reads it to swap the
  // buy button for the select button.
  engine::PlayerPrefs::SetInt(OwnedKey(currentVehicle), 1);
  engine::PlayerPrefs::SetInt("Cash", cash - v->price);
  if (MainMenu* menu = mainMenu.get()) menu->ShowCash();
  CheckVehicleStatus();
  menu::PlaySfx(SoundManager::Loot);
}

void BusSelection::CloseNotEnough() {
  SetActive(notEnoughPanel, false);
  menu::PlaySfx(SoundManager::ButtonClick1);
}

void BusSelection::TryItClick() {
  menu::PlayUiClip(SoundManager::ButtonClick3);
  AdsCalling* ads = AdsCalling::Instance.get();
  if (!ads || !Current()) return;
  // The trial goes to the bus the player asked for, whatever is shown when the video ends.
  const int index = currentVehicle;
  ads->ShowRewardedVideoTryVehicle(AdCallback(this, [this, index] { TryVehicleReward(index); }), nullptr);
}

// The index was captured when the video was asked for, so it is checked again against the list as
// it is now.
void BusSelection::TryVehicleReward(int index) {
  if (!ValidIndex(index)) return;
  engine::PlayerPrefs::SetInt(TrialKey(index), 1);
  menu::LogEvent(AnalyticsEventNames::TryBus(index));
  // The delayed check refreshes the bus shown at that time. If the reward was for bus 2 and bus 3
  // is now shown, bus 3 is refreshed and bus 2 shows its trial at its own next check.
  StartRoutine(StatusCheckAfter(kTrialStatusDelay));
}

engine::Routine BusSelection::StatusCheckAfter(double seconds) {
  co_await engine::WaitForSeconds(seconds);
  CheckVehicleStatus();
}

void BusSelection::SelectVehicle() {
  if (!Current()) return;
  const bool owned = engine::PlayerPrefs::GetInt(OwnedKey(currentVehicle)) != 0;
  // Same rule as the buttons: a bus that is not owned needs a trial value of exactly 1.
  if (!owned && engine::PlayerPrefs::GetInt(TrialKey(currentVehicle)) != 1) {
    engine::Log::Warning("BusSelection.SelectVehicle: bus " + std::to_string(currentVehicle) +
                         " is neither owned nor on trial; not selected");
    return;
  }
  engine::PlayerPrefs::SetInt("SelectedVehicle", currentVehicle);
  menu::PlayUiClip(SoundManager::EngineStart);
  LoadSceneManager* loader = mainMenu ? mainMenu->loading.get() : nullptr;
  const bool inter = menu::RemoteSwitchOn("InterSelectBus");
  if (inter) menu::RequestInterstitial();
  if (loader) {
    // Both fields must be set before the object is activated, because the loading screen reads
    // them in OnEnable. With ShowInter true it leaves out the bottom left banner.
    loader->ShowInter = inter;
    loader->nextSceneName = "LevelSelection";
    loader->gameObject().SetActive(true);
  } else {
    engine::Log::Error("BusSelection.SelectVehicle: no loading screen; give the main menu its loading screen");
  }
  menu::LogEvent(AnalyticsEventNames::SelectBus(currentVehicle));
}

}  // namespace game
