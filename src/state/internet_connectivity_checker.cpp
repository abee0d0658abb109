/*
 * Polls the network from one routine and acts only when the answer differs from isDisconnected, so
 * each change shows or hides the panel once. Going offline sets the time scale to 0 and takes a
 * hold on the engine's time; holdsFreeze_ records that hold, and coming back online, disabling or
 * destroying the component gives it up.
 */
#include "state/internet_connectivity_checker.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"

#include <cmath>
#include <string>

namespace game {

InternetConnectivityChecker* InternetConnectivityChecker::Instance = nullptr;

void InternetConnectivityChecker::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  engine::DontDestroyOnLoad(root);
}

void InternetConnectivityChecker::Start() {
  if (Instance != this) return;
  // The finite test is needed for NaN, which would pass the comparison with 0; an interval of
  // exactly 0 is accepted.
  if (!std::isfinite(checkInterval) || checkInterval < 0.f) {
    engine::Log::Warning("InternetConnectivityChecker: checkInterval " + std::to_string(checkInterval) +
                         " is not a usable number of seconds; checking every 1 s");
    checkInterval = 1.f;
  }
  StartRoutine(Watch());
}

// A watch that stops watching lets time run again rather than freeze it for good.
void InternetConnectivityChecker::OnDisable() { ReleaseFreeze(); }

void InternetConnectivityChecker::OnDestroy() {
  ReleaseFreeze();
  if (Instance == this) Instance = nullptr;
}

void InternetConnectivityChecker::ReleaseFreeze() {
  // OnDisable and OnDestroy can both come here for one hold; the flag lets only the first call
  // release it.
  if (!holdsFreeze_) return;
  holdsFreeze_ = false;
  engine::Time::ReleaseFreeze();
}

engine::Routine InternetConnectivityChecker::Watch() {
  co_await engine::WaitForSeconds(kFirstCheckDelay);
  while (true) {
    const bool reachable = NetworkReachable();
    if (reachable && isDisconnected)
      HideDisconnectPanel();
    else if (!reachable && !isDisconnected)
      ShowDisconnectPanel();
    // Must be real time: while offline the time scale is 0, so a wait in game time would not end
    // and the network's return would go unnoticed.
    co_await engine::WaitForSecondsRealtime(checkInterval);
  }
}

bool InternetConnectivityChecker::NetworkReachable() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  // Without the platform services there is nothing to watch: never freeze.
  return !services || services->NetworkReachable();
}

void InternetConnectivityChecker::ShowDisconnectPanel() {
  isDisconnected = true;
  if (disconnectPanel) disconnectPanel->SetActive(true);
  engine::Time::SetTimeScale(0.f);
  if (!holdsFreeze_) {
    holdsFreeze_ = true;
    engine::Time::HoldFreeze();
  }
}

void InternetConnectivityChecker::HideDisconnectPanel() {
  isDisconnected = false;
  if (disconnectPanel) disconnectPanel->SetActive(false);
  ReleaseFreeze();
  engine::Time::SetTimeScale(1.f);
}

bool InternetConnectivityChecker::OpenWiFiSettings() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  engine::Log::Debug(std::string("InternetConnectivityChecker: starting the system screen ") + kWifiSettingsAction);
  if (!services || !services->os().OpenWifiSettings()) {
    engine::Log::Warning("InternetConnectivityChecker: the Wi-Fi settings could not be opened");
    return false;
  }
  return true;
}

}  // namespace game
