#pragma once

#include <functional>
#include <string>

namespace engine {

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

// One of these runs when the answer to a permission request arrives; each
// gets the permission's name. Empty ones are skipped.
struct PermissionCallbacks {
  std::function<void(const std::string& permission)> granted;
  std::function<void(const std::string& permission)> denied;
  std::function<void(const std::string& permission)> deniedAndDontAskAgain;
};

// What the game asks of the operating system. Permission answers arrive on
// the main thread from Pump().
class OsServices {
 public:
  virtual ~OsServices() = default;

  virtual bool HasUserAuthorizedPermission(const std::string& name) const = 0;
  virtual void RequestUserPermission(const std::string& name, PermissionCallbacks callbacks) = 0;

  // Opens an http or https link in the browser. False when the link is
  // refused or could not be handed on.
  virtual bool OpenURL(const std::string& url) = 0;
  // Shows the system's Wi-Fi settings. False when that failed.
  virtual bool OpenWifiSettings() = 0;

  // How long the screen may stay on without input before the device dims it:
  // seconds, kNeverSleep, or kSystemSleepSetting (the device's own setting).
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepSetting = -2;
  virtual void SetSleepTimeout(int timeout) = 0;
  virtual int SleepTimeout() const = 0;

  virtual void RequestQuit() = 0;
  virtual bool QuitRequested() const = 0;

  virtual void Pump() = 0;
};

}  // namespace engine
