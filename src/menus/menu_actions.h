#pragma once

#include <string>
#include <string_view>

// Small steps the menu screens share: a click sound, an analytics event, the
// coin balance. Each does nothing (quietly) when its service is missing, as
// in a bare unit test.
namespace game::menu_actions {

// The prize unit that pays coins into "Cash".
inline constexpr const char* kCoinUnit = "Coins";

void PlayUiClip(int clip);
void LogAnalyticsEvent(const std::string& name);
// "Cash" plus amount, kept within the int range; amounts of 0 or less add nothing.
void CreditCash(int amount);
bool IsCoinPrize(std::string_view unit);

}  // namespace game::menu_actions
