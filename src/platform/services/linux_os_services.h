#pragma once

#include "platform/services/os_services.h"

#include <sys/types.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A request to show something outside the game, as recorded for tests.
struct OsRequest {
  enum class Kind { OpenUrl, OpenWifiSettings };
  Kind kind = Kind::OpenUrl;
  std::string target;     // the URL, or the settings program started
  bool accepted = false;  // false: refused (bad URL) or failed to start
  bool launched = false;  // a program was actually started
};

// The operating system on a Linux desktop or headless.
//
// Permissions are simulated: a request is answered with the answer set by
// SetPermissionAnswer (Denied unless set; a permission already granted
// answers Granted), and a granted answer is remembered for the run.
//
// Links and the Wi-Fi settings are handed to a desktop program (xdg-open; a
// network settings program found on PATH) only when launching is enabled and
// a desktop is present (DISPLAY or WAYLAND_DISPLAY set). Otherwise, and
// always headless, the request is only logged. Programs are started
// directly, never through a shell, with the URL as one argument and their
// output sent to standard error; Pump reaps them when they end. Every request
// is recorded in Requests().
//
// Driver and test controls: SetLaunchEnabled (off by default), the
// permission setters, Requests and PermissionRequests.
class LinuxOsServices final : public OsServices {
 public:
  LinuxOsServices() = default;
  ~LinuxOsServices() override;
  LinuxOsServices(const LinuxOsServices&) = delete;
  LinuxOsServices& operator=(const LinuxOsServices&) = delete;

  bool HasUserAuthorizedPermission(const std::string& name) const override;
  void RequestUserPermission(const std::string& name, PermissionCallbacks callbacks) override;
  bool OpenURL(const std::string& url) override;
  bool OpenWifiSettings() override;
  // Only kept: the window keeps the screen saver off while the game runs anyway.
  void SetSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
  int SleepTimeout() const override { return sleepTimeout_; }
  void RequestQuit() override;
  bool QuitRequested() const override { return quitRequested_; }
  void Pump() override;

  void SetLaunchEnabled(bool enabled) { launchEnabled_ = enabled; }
  void SetPermissionAnswer(PermissionAnswer answer) { answer_ = answer; }
  void SetPermissionGranted(const std::string& name, bool granted);

  const std::vector<OsRequest>& Requests() const { return requests_; }
  const std::vector<std::string>& PermissionRequests() const { return permissionRequests_; }

  // An absolute http:// or https:// URL with a host, printable ASCII only (no
  // spaces or control characters), at most kMaxUrlLength bytes.
  static bool IsOpenableUrl(std::string_view url);
  static bool DesktopPresent();
  // The program's full path from the absolute entries of PATH, or empty.
  static std::string FindOnPath(std::string_view program);

  static constexpr std::size_t kMaxUrlLength = 8192;

 private:
  struct PendingAnswer {
    std::string name;
    PermissionAnswer answer;
    PermissionCallbacks callbacks;
  };

  bool CanLaunch() const;
  bool Launch(const std::vector<std::string>& argv);
  void ReapChildren();

  std::vector<PendingAnswer> answers_;
  std::set<std::string> granted_;
  std::vector<std::string> permissionRequests_;
  std::vector<OsRequest> requests_;
  std::vector<pid_t> children_;
  PermissionAnswer answer_ = PermissionAnswer::Denied;
  bool launchEnabled_ = false;
  bool quitRequested_ = false;
  int sleepTimeout_ = kSystemSleepSetting;
};

}  // namespace engine
