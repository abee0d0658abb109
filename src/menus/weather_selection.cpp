/*
 * Handles taps on the weather buttons and keeps ownership and coins in PlayerPrefs, which the
 * locks and the cash text are redrawn from. ClickWeather resolves the tapped button to a weather,
 * stores it in selectedWeatherName and branches to StartOwnedWeather or UnlockWithCoins. When
 * coins are short, the not-enough panel can lead to a rewarded ad, whose callbacks end in
 * GiveReward or ActiveAdFailedPanel. The selection stays in selectedWeatherName throughout, so the
 * reward goes to the weather last tapped.
 */
#include "menus/weather_selection.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "ads/ads_controller.h"
#include "menus/load_scene_manager.h"
#include "menus/menu_actions.h"
#include "menus/modes.h"
#include "menus/weather_name.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/analytics_event_names.h"
#include "state/sound_manager.h"

namespace game {

namespace {

// For example, "Rainy" is saved under "W_Rainy".
std::string OwnedKey(std::string_view name) { return "W_" + std::string(name); }

bool IsOwned(std::string_view name) { return engine::PlayerPrefs::GetInt(OwnedKey(name)) == 1; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void WeatherSelection::Start() {
  const int mode = engine::PlayerPrefs::GetInt("SelectedMode");
  if (engine::Image* image = background.get(); image && mode >= 0 && mode < static_cast<int>(modeBackdrops.size()))
    image->sprite = modeBackdrops[static_cast<std::size_t>(mode)];
  ShowCash();
  if (SoundManager* sound = SoundManager::Instance; sound && sound->bgm) sound->bgm->UnPause();
  // Saved before CheckWeatherStatus, so that Sunny's lock is already gone on a first visit.
  engine::PlayerPrefs::SetInt("W_Sunny", 1);
  CheckWeatherStatus();
  if (AdsCalling* ads = AdsCalling::Instance.get()) {
    ads->HideAllBanner();
    ads->ShowBannerLayoutA();
  }
}

// Only ever removes locks: entries not owned are skipped and keep the look they have. It can
// therefore be repeated after each unlock.
void WeatherSelection::CheckWeatherStatus() {
  for (const Weather& weather : weathers) {
    if (!IsOwned(WeathersName(weather.w_Name))) continue;
    SetActive(weather.LockImage, false);
    if (engine::Text* text = weather.priceText.get()) text->text = std::to_string(weather.price);
  }
}

void WeatherSelection::ClickWeather() {
  engine::EventSystem* events = engine::EventSystem::Current();
  engine::GameObject* tapped = events ? events->currentSelectedGameObject() : nullptr;
  WeatherName* tag = tapped ? tapped->GetComponent<WeatherName>() : nullptr;
  if (!tag) {
    engine::Log::Error("WeatherSelection::ClickWeather: the tapped object has no WeatherName; "
                       "bind ClickWeather only to weather buttons");
    return;
  }
  const std::string_view name = WeathersName(tag->weatherName);
  // An empty name means a value outside the enumeration, which would otherwise be looked up under
  // the bare key "W_".
  if (name.empty()) {
    engine::Log::Error("WeatherSelection::ClickWeather: the button's weather is not one of the weathers");
    return;
  }
  // Set before the branch, because UnlockWithCoins indexes the list with it and GiveReward reads
  // it much later, when the ad has finished.
  selectedWeatherName = tag->weatherName;
  if (IsOwned(name))
    StartOwnedWeather(std::string(name));
  else
    UnlockWithCoins(std::string(name));
}

void WeatherSelection::StartOwnedWeather(const std::string& name) {
  // Blocks further taps on the picker's group while the level is being opened.
  if (engine::CanvasGroup* group = weatherCP.get()) group->interactable = false;
  menu_actions::PlayUiClip(SoundManager::ButtonClick3);
  SoundManager* sound = SoundManager::Instance;
  if (sound) sound->GamePauseSoundSetting();

  LoadSceneManager* screen = loading.get();
  // Every mode other than City counts as off-road, so Snow gives "CitySnow" in City and
  // "OffRoadSnow" in the rest.
  const bool offRoad = engine::PlayerPrefs::GetInt("SelectedMode") != City;
  if (screen) screen->nextSceneName = (offRoad ? "OffRoad" : "City") + name;
  const bool inter = AdsCalling::IsSwitchOn("InterSelectWeather");
  if (inter && AdsController::Instance) AdsController::Instance->ShowInterstitialAd_Loading_Admob(0);
  if (screen) screen->ShowInter = inter;

  if (sound) sound->StopBGMusic();
  // Activated only after nextSceneName and ShowInter are set, since switching an object on can run
  // its OnEnable at once.
  if (screen) screen->gameObject().SetActive(true);
  menu_actions::LogAnalyticsEvent(AnalyticsEventNames::SelectWeather(name));
}

void WeatherSelection::UnlockWithCoins(const std::string& name) {
  menu_actions::PlayUiClip(SoundManager::ButtonClick3);
  const int value = selectedWeatherName;
  // Checks the range and that the entry describes the tapped weather, so a reordered list cannot
  // charge another weather's price. Rainy is 3, so weathers[3].w_Name must be Rainy.
  if (value < 0 || value >= static_cast<int>(weathers.size()) || weathers[static_cast<std::size_t>(value)].w_Name != value) {
    engine::Log::Error("WeatherSelection::ClickWeather: the weather list has no entry " + std::to_string(value) +
                       " for " + name + "; entry k of `weathers` must be the weather whose value is k");
    return;
  }
  const int price = weathers[static_cast<std::size_t>(value)].price;
  const int cash = engine::PlayerPrefs::GetInt("Cash");
  // Exact cash is enough: at a price of 500, a player with 500 buys and is left with 0, while one
  // with 499 is short.
  if (cash < price) {
    // With the switch off, a tap without enough coins changes nothing.
    if (AdsCalling::IsSwitchOn("RewardedInterWeather")) SetActive(NotenoughPanel, true);
    return;
  }
  engine::PlayerPrefs::SetInt(OwnedKey(name), 1);
  engine::PlayerPrefs::SetInt("Cash", cash - price);
  // ShowCash reads the saved value, so it has to follow the write of "Cash".
  ShowCash();
  CheckWeatherStatus();
  menu_actions::LogAnalyticsEvent(AnalyticsEventNames::UnlockWeatherWithCoins(name));
}

void WeatherSelection::WatchWeatherAdReward() {
  if (AdsCalling* ads = AdsCalling::Instance.get())
    ads->ShowRewardedInterWeather(AdCallback(this, &WeatherSelection::GiveReward),
                                  AdCallback(this, &WeatherSelection::ActiveAdFailedPanel));
}

void WeatherSelection::GiveReward() {
  engine::PlayerPrefs::SetInt(OwnedKey(WeathersName(selectedWeatherName)), 1);
  StartRoutine(RewardGiven());
}

engine::Routine WeatherSelection::RewardGiven() {
  co_await engine::WaitForSeconds(0.2);
  CheckWeatherStatus();
  SetActive(NotenoughPanel, false);
  menu_actions::PlayUiClip(SoundManager::ChestBoxOpen);
  menu_actions::LogAnalyticsEvent(AnalyticsEventNames::WatchAdForWeather(WeathersName(selectedWeatherName)));
}

void WeatherSelection::ActiveAdFailedPanel() { StartRoutine(AdFailedPanel()); }

// The notice belongs to AdsCalling, not to this picker. The instance is fetched again after the
// wait because it may have been destroyed during the two seconds.
engine::Routine WeatherSelection::AdFailedPanel() {
  SetActive(NotenoughPanel, false);
  AdsCalling* ads = AdsCalling::Instance.get();
  if (ads) SetActive(ads->AdnotAvaileblePAnel, true);
  co_await engine::WaitForSecondsRealtime(2.0);
  if (AdsCalling* still = AdsCalling::Instance.get()) SetActive(still->AdnotAvaileblePAnel, false);
}

void WeatherSelection::CloseNotEnough() { SetActive(NotenoughPanel, false); }

void WeatherSelection::BackToLevl() {
  if (LoadSceneManager* screen = loading.get()) {
    screen->nextSceneName = "LevelSelection";
    screen->gameObject().SetActive(true);
  }
}

void WeatherSelection::BarishKarniha(bool value) {
  if (SoundManager::Instance) SoundManager::Instance->SetRainyEnv(value);
}

void WeatherSelection::SnowKarniha(bool value) {
  if (SoundManager::Instance) SoundManager::Instance->SetSnowEnv(value);
}

void WeatherSelection::ShowCash() {
  if (engine::Text* text = topCash.get()) text->text = std::to_string(engine::PlayerPrefs::GetInt("Cash"));
}

}  // namespace game
