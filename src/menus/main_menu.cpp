/*
 * Drives the menu scene from its start to the main screen and handles the panels opened from
 * there. Start seeds the first-run cash and then either plays the cut scene or goes straight on;
 * both ways meet in AfterCutsceneInterstitial, which shows the daily-reward panel or the menu
 * itself. The "FromSplash" setting decides the first branch and is cleared once the menu screen is
 * up. The balance lives in PlayerPrefs under "Cash", and shownCash_ remembers what the counter
 * last displayed.
 */
#include "menus/main_menu.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "menus/menu_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"
#include "state/analytics_event_names.h"
#include "state/sound_manager.h"

#include <cstdint>
#include <limits>
#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

AdsCalling* Gateway() { return AdsCalling::Instance.get(); }

}  // namespace

void MainMenu::Start() {
  if (SoundManager* sound = SoundManager::Instance) sound->GameResumeSoundSetting();
  // The flag is set together with the starting cash, so later starts leave the player's balance
  // alone.
  if (engine::PlayerPrefs::GetInt("isfirtTime") == 0) {
    engine::PlayerPrefs::SetInt("Cash", kFirstRunCash);
    engine::PlayerPrefs::SetInt("isfirtTime", 1);
  }
  // Shown on the first run too, so the counter never disagrees with the balance.
  ShowCash();
  menu::LogEvent(AnalyticsEventNames::kMainMenu);
  ActiveCutScene();
  if (AdsCalling* ads = Gateway()) {
    ads->HideAllBanner();
    ads->ShowBannerLayoutA();
  }
}

// A screen change clears this flag only in its last step. Clearing it here keeps a menu disabled
// halfway through from ignoring taps when it is enabled again.
void MainMenu::OnDisable() { changingScreen_ = false; }

// Prizes of the spin wheel and the timed and daily rewards pay into "Cash"
// from their own panels; the counter follows.
void MainMenu::LateUpdate() {
  // Comparing with the displayed value means the text is rebuilt only when the balance has
  // changed.
  if (engine::PlayerPrefs::GetInt("Cash") != shownCash_) ShowCash();
}

void MainMenu::ShowCash() {
  shownCash_ = engine::PlayerPrefs::GetInt("Cash");
  if (engine::Text* text = CashText.get()) text->text = std::to_string(shownCash_);
}

// Start cut scene and the menu reveal.

void MainMenu::ActiveCutScene() {
  if (engine::PlayerPrefs::GetInt("FromSplash") == 1) {
    // The menu waits here: nothing more is revealed until AfterCutScene or ClickSkippScene is
    // called.
    SetActive(StartCutScene, true);
    return;
  }
  AfterCutsceneInterstitial();
  My_Debug("afetr cuts scene");
}

// The common end of a cut scene that was watched or skipped. The interstitial is requested only
// when its remote switch is on, and the menu is revealed without waiting for it.
void MainMenu::AfterCutScene() {
  if (menu::RemoteSwitchOn("InterMMCutSceneEnd")) menu::RequestInterstitial();
  SetActive(skippBtn, false);
  SetActive(mobileDrag, true);
  AfterCutsceneInterstitial();
}

void MainMenu::ClickSkippScene() {
  SetActive(skippBtn, false);
  AfterCutScene();
  menu::PlayUiClip(SoundManager::ButtonClick3);
}

// The camera and the bus come on before the reward check, so they are present behind whichever
// panel follows.
void MainMenu::AfterCutsceneInterstitial() {
  SetActive(StartCutScene, false);
  SetActive(mmCamera, true);
  SetActive(timelineBus, true);
  if (DailyRewardClaimable()) {
    SetActive(DailyRewardPanel, true);
    menu::PlaySfx(SoundManager::madival);
    // The menu screen stays down at this point, and "FromSplash" keeps its value until
    // ActiveMainMenuScreen runs.
    return;
  }
  ActiveMainMenuScreen();
}

bool MainMenu::DailyRewardClaimable() const {
  const engine::DailyRewards* rewards = dailyRewards.get();
  // A scene with no daily-reward component counts as having nothing to claim.
  return rewards && rewards->AvailableRewardCount() >= 1;
}

void MainMenu::ActiveMainMenuScreen() {
  SetActive(mainMenuPanel, true);
  SetActive(topCash, true);
  activeScreen = ActiveScreen::MainMenu;
  if (SoundManager* sound = SoundManager::Instance) sound->PlayBgMusic(0);
  // Cleared so that the next start of this scene skips the cut scene unless the setting is raised
  // again.
  engine::PlayerPrefs::SetInt("FromSplash", 0);
  // The daily-reward panel closes into this screen and may have paid coins.
  ShowCash();
}

void MainMenu::OnClickDailyReward() {
  SetActive(mainMenuPanel, false);
  SetActive(DailyRewardPanel, true);
  menu::PlaySfx(SoundManager::madival);
}

// Panels over the main menu screen.

void MainMenu::SettingOpen() {
  menu::PlaySfx(SoundManager::ButtonClick2);
  SetActive(mainMenuPanel, false);
  SetActive(settingPanel, true);
}

void MainMenu::ExitClick() {
  menu::PlaySfx(SoundManager::ButtonClick2);
  SetActive(exitPanel, true);
  SetActive(mainMenuPanel, false);
  // The exit panel has its own banner arrangement; NoQuit hides it and restores the layout that
  // Start chose.
  if (AdsCalling* ads = Gateway()) {
    ads->HideAllBanner();
    ads->ShowBannerLayoutB();
    ads->ShowBottomLeft();
  }
}

void MainMenu::QuitApp() {
  if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

void MainMenu::NoQuit() {
  menu::PlaySfx(SoundManager::ButtonClick1);
  if (AdsCalling* ads = Gateway()) {
    ads->HideAllBanner();
    ads->ShowBannerLayoutA();
  }
  SetActive(exitPanel, false);
  SetActive(mainMenuPanel, true);
}

// Free coins.

void MainMenu::ClickFreeCoins() {
  // The coins are paid from the reward callback, not from the tap, so nothing is credited here.
  // Without an ad gateway the tap does nothing.
  if (AdsCalling* ads = Gateway()) ads->ShowRewardedVideo(AdCallback(this, &MainMenu::Add500Coin), nullptr);
}

void MainMenu::Add500Coin() {
  // Added in 64 bits so the limit can be tested before narrowing: 2147483600 plus 500 is stored as
  // 2147483647.
  const std::int64_t cash = static_cast<std::int64_t>(engine::PlayerPrefs::GetInt("Cash")) + kFreeCoins;
  // A balance that would overflow the saved int stays at its largest value.
  constexpr std::int64_t kMaxCash = std::numeric_limits<std::int32_t>::max();
  engine::PlayerPrefs::SetInt("Cash", static_cast<std::int32_t>(cash > kMaxCash ? kMaxCash : cash));
  ShowCash();
}

// Scene wiring.

void MainMenu::OpenUrl(const std::string& url) {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  // Missing platform services are reported the same way as a link the service would not open.
  if (!services || !services->os().OpenURL(url))
    engine::Log::Warning("MainMenu.OpenUrl: could not open '" + url + "'; only http and https links open");
}

void MainMenu::My_Debug(const std::string& text) { engine::Log::Debug(text); }

}  // namespace game
