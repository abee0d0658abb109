#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

// Watches the network for the whole run. While the device is offline it
// covers the screen with the disconnect panel and freezes game time; when
// the network comes back it hides the panel and sets the time scale to 1.
// The freeze is a hold on the engine's time, so a countdown or a panel that
// sets the time scale meanwhile cannot start the game behind the panel.
class InternetConnectivityChecker : public engine::Component {
 public:
  // The system screen the panel's button asks for.
  static constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";
  // Game time before the first check.
  static constexpr float kFirstCheckDelay = 5.f;

  const char* KindName() const override { return "InternetConnectivityChecker"; }

  static InternetConnectivityChecker* Instance;

  engine::Ref<engine::GameObject> disconnectPanel;
  float checkInterval = 1.f;  // real seconds between two checks
  bool isDisconnected = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowDisconnectPanel();
  void HideDisconnectPanel();
  // False, with a warning, when the settings screen could not be started.
  bool OpenWiFiSettings();

 private:
  engine::Routine Watch();
  static bool NetworkReachable();
  void ReleaseFreeze();

  bool holdsFreeze_ = false;
};

}  // namespace game
