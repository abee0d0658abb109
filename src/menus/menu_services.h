#pragma once

// The few service calls every menu screen makes, each safe to call when the
// service is missing (a screen built alone in a test, or before start-up has
// made the service): sounds by table position, analytics events, remote
// switches and the scene-change interstitial.

#include <string>
#include <string_view>

namespace game::menu {

// An effect on the sound service's effects source.
void PlaySfx(int clip);
// A click on the sound service's interface source.
void PlayUiClip(int clip);
void LogEvent(const std::string& name);
// On only when the remote settings answer exactly "True".
bool RemoteSwitchOn(std::string_view key);
// The interstitial with its loading countdown, slot 0.
void RequestInterstitial();

}  // namespace game::menu
