// The interstitial cool-down of AdmobManager: after every closed full-screen
// advert, CoolDownTime seconds of real time during which the facade drops
// interstitial requests; the length comes from remote settings at start-up.

#include "ads/admob_manager.h"

#include "ads/ads_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "state/firebase_remote_config_handler.h"
#include "state/remote_value_text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace game {

namespace {

// The shortest text that reads back as the same float ("30", "0.5").
std::string FloatText(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

double AdmobManager::CoolDownLeft() const {
  if (CoolDownTime_Temp <= 0.f) return 0.0;
  const double left = coolDownEndsAt_ - engine::Time::realtimeSinceStartup();
  return left > 0.0 ? left : 0.0;
}

// Started after every closed full-screen advert. The latest start decides:
// the cool-down ends CoolDownTime after the last close, not when an earlier
// routine runs out. A length that is not a finite number becomes 0.5 s.
engine::Routine AdmobManager::CoolDown() {
  const std::uint64_t run = ++coolDownRuns_;
  if (!std::isfinite(CoolDownTime)) CoolDownTime = 0.5f;
  CoolDownTime_Temp = CoolDownTime;
  coolDownEndsAt_ = engine::Time::realtimeSinceStartup() + CoolDownTime;
  co_await engine::WaitForSecondsRealtime(CoolDownTime);
  if (run == coolDownRuns_) CoolDownTime_Temp = 0.f;
}

engine::Routine AdmobManager::CoolDownSetup() {
  co_await engine::WaitForSeconds(3.0);
  FirebaseRemoteConfigHandler* handler = RemoteSettings();
  if (!handler) {
    engine::Log::Warning("AdmobManager: no remote settings handler; CoolDownTime keeps its scene value");
    co_return;
  }
  const std::optional<double> parsed = RemoteValueText::ParseNumber(handler->GetRemoteDataValueByString("CoolDownTime"));
  const float value = parsed ? static_cast<float>(*parsed) : 0.f;
  CoolDownTime = value;
  engine::Log::Error(FloatText(value) + "_____Cooldowntime____" + FloatText(CoolDownTime));
  if (handler->GetRemoteDataValueByString("CheckInternet") == "True") {
    AdsController* facade = AdsController::Instance.get();
    if (facade && facade->noInternetPanel) facade->noInternetPanel->SetActive(true);
  }
}

}  // namespace game
