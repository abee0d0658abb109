/*
 * Forwards the menus' sound, analytics, remote-switch and interstitial requests, looking the
 * service up at the moment of the call, so one created later is picked up without any registration
 * here.
 */
#include "menus/menu_services.h"

#include "ads/ads_controller.h"
#include "platform/services/analytics_service.h"
#include "platform/services/platform_services.h"
#include "state/firebase_remote_config_handler.h"
#include "state/sound_manager.h"

namespace game::menu {

void PlaySfx(int clip) {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySfxbyID(clip);
}

void PlayUiClip(int clip) {
  if (SoundManager* sound = SoundManager::Instance) sound->PlayUiClipByID(clip);
}

void LogEvent(const std::string& name) {
  if (engine::PlatformServices* services = engine::PlatformServices::Get()) services->analytics().LogEvent(name);
}

bool RemoteSwitchOn(std::string_view key) {
  const FirebaseRemoteConfigHandler* settings = FirebaseRemoteConfigHandler::Instance();
  // Missing settings read as off, so a caller has no third case to handle.
  return settings && settings->IsRemoteSwitchOn(key);
}

void RequestInterstitial() {
  if (AdsController* facade = AdsController::Instance.get()) facade->ShowInterstitialAd_Loading_Admob(0);
}

}  // namespace game::menu
