/*
 * Thin calls from the menus into the sound, analytics and saved-preference services, with no state
 * kept here.
 */
#include "menus/menu_actions.h"

#include "platform/services/analytics_service.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "state/sound_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::menu_actions {

void PlayUiClip(int clip) {
  if (SoundManager::Instance) SoundManager::Instance->PlayUiClipByID(clip);
}

void LogAnalyticsEvent(const std::string& name) {
  if (engine::PlatformServices* services = engine::PlatformServices::Get()) services->analytics().LogEvent(name);
}

void CreditCash(int amount) {
  if (amount <= 0) return;
  // Added in 64 bits so the sum cannot overflow: 2147483000 + 1000 gives 2147484000, which the
  // next line lowers to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(engine::PlayerPrefs::GetInt("Cash")) + amount;
  engine::PlayerPrefs::SetInt("Cash", static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
}

bool IsCoinPrize(std::string_view unit) { return unit == kCoinUnit; }

}  // namespace game::menu_actions
