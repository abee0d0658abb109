/*
 * Carries out what the game asks of a Linux desktop: permissions, links, the Wi-Fi settings and
 * quitting. A permission's answer is fixed when it is requested, and Pump delivers it later. Links
 * and settings go through Launch, which starts a program without waiting for it and keeps its
 * process id in children_ until ReapChildren collects it. Both kinds of opening are recorded in
 * requests_, and count as accepted without starting anything when launching is off or no desktop
 * is present.
 */
#include "platform/services/linux_os_services.h"

#include "platform/core/log.h"
#include "platform/services/guarded_call.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The link without its query and fragment, which may carry personal values.
std::string UrlForLog(std::string_view url) {
  // Without a query or fragment this is npos, and the min below turns it into the 200-character
  // limit. A link ending in /x?id=7 is logged ending in /x...
  const std::size_t cut = url.find_first_of("?#");
  std::string shown(url.substr(0, std::min<std::size_t>(cut, 200)));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  if (shown.size() < url.size()) shown += "...";
  return shown;
}

struct SettingsProgram {
  const char* program;
  const char* argument;  // may be null
};

// Network settings programs of the common desktops, in order of preference.
constexpr SettingsProgram kWifiSettingsPrograms[] = {
    {"gnome-control-center", "wifi"},
    {"nm-connection-editor", nullptr},
    {"kcmshell6", "kcm_networkmanagement"},
    {"kcmshell5", "kcm_networkmanagement"},
};

}  // namespace

// Does not block: a program that is still running is left to run on.
LinuxOsServices::~LinuxOsServices() { ReapChildren(); }

bool LinuxOsServices::HasUserAuthorizedPermission(const std::string& name) const { return granted_.count(name) > 0; }

void LinuxOsServices::RequestUserPermission(const std::string& name, PermissionCallbacks callbacks) {
  permissionRequests_.push_back(name);
  // The answer is fixed here, so a later change of answer_ does not affect this request. An empty
  // name is always denied, and a permission already granted stays granted whatever answer_ says.
  PermissionAnswer answer = answer_;
  if (name.empty()) {
    Log::Warning("os: permission request without a permission name; answered denied");
    answer = PermissionAnswer::Denied;
  } else if (granted_.count(name) > 0) {
    answer = PermissionAnswer::Granted;
  }
  answers_.push_back({name, answer, std::move(callbacks)});
}

void LinuxOsServices::SetPermissionGranted(const std::string& name, bool granted) {
  if (granted)
    granted_.insert(name);
  else
    granted_.erase(name);
}

// Accepts printable ASCII without spaces only, so other characters must arrive percent-encoded.
bool LinuxOsServices::IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  std::size_t rest;
  if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  // A host must follow the scheme.
  const std::size_t hostEnd = url.find_first_of("/?#", rest);
  return (hostEnd == std::string_view::npos ? url.size() : hostEnd) > rest;
}

bool LinuxOsServices::DesktopPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no desktop.
  return (x11 && *x11) || (wayland && *wayland);
}

std::string LinuxOsServices::FindOnPath(std::string_view program) {
  // A name with a slash would be a path and not a PATH lookup, so it finds nothing.
  if (program.empty() || program.find('/') != std::string_view::npos) return {};
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view entries(path);
  while (!entries.empty()) {
    const std::size_t colon = entries.find(':');
    const std::string_view dir = entries.substr(0, colon);
    entries = colon == std::string_view::npos ? std::string_view{} : entries.substr(colon + 1);
    // Empty and relative entries would run a program from the current folder.
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate(dir);
    candidate += '/';
    candidate += program;
    struct stat info {};
    // Directories can carry the execute permission too, so the regular-file test is needed beside
    // access().
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

bool LinuxOsServices::CanLaunch() const { return launchEnabled_ && DesktopPresent(); }

bool LinuxOsServices::OpenURL(const std::string& url) {
  OsRequest request{OsRequest::Kind::OpenUrl, url, false, false};
  if (!IsOpenableUrl(url)) {
    Log::Warning("os: refused to open \"" + UrlForLog(url) +
                 "\": only http:// and https:// links without spaces or control characters are opened");
  } else if (!CanLaunch()) {
    // The caller sees success although nothing started; `launched` stays false and records the
    // difference.
    request.accepted = true;
    Log::Debug("os: open URL " + UrlForLog(url) + " (no desktop launch in this run)");
  } else {
    // The link is an argument of its own and no shell command line is built here. IsOpenableUrl
    // has made sure it starts with http, so it cannot be read as an option.
    request.launched = Launch({"xdg-open", url});
    request.accepted = request.launched;
    if (request.launched) Log::Debug("os: opened URL " + UrlForLog(url));
  }
  requests_.push_back(std::move(request));
  return requests_.back().accepted;
}

bool LinuxOsServices::OpenWifiSettings() {
  OsRequest request{OsRequest::Kind::OpenWifiSettings, {}, false, false};
  if (!CanLaunch()) {
    request.accepted = true;
    Log::Debug("os: open the Wi-Fi settings (no desktop launch in this run)");
  } else {
    for (const SettingsProgram& candidate : kWifiSettingsPrograms) {
      if (FindOnPath(candidate.program).empty()) continue;
      std::vector<std::string> argv{candidate.program};
      if (candidate.argument) argv.emplace_back(candidate.argument);
      request.target = candidate.program;
      request.launched = Launch(argv);
      // The first program found is the only one tried, even when starting it fails.
      break;
    }
    request.accepted = request.launched;
    // An empty target means no candidate was found. When a found program fails to start, Launch
    // has already logged the reason.
    if (request.target.empty())
      Log::Warning("os: no network settings program found on PATH; the Wi-Fi settings were not opened");
    else if (request.launched)
      Log::Debug("os: opened the Wi-Fi settings with " + request.target);
  }
  requests_.push_back(std::move(request));
  return requests_.back().accepted;
}

void LinuxOsServices::RequestQuit() {
  if (!quitRequested_) Log::Debug("os: quit requested");
  quitRequested_ = true;
}

// argv must not be empty: its first entry is the program name looked up on PATH.
bool LinuxOsServices::Launch(const std::vector<std::string>& argv) {
  const std::string program = FindOnPath(argv.front());
  if (program.empty()) {
    Log::Warning("os: " + argv.front() + " is not on PATH; nothing opened");
    return false;
  }
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  // posix_spawn takes non-const character pointers, hence the copy. `args` must not change from
  // here on, or the pointers would dangle.
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  // Keep the child off our standard output (the driver's answers go there).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The child's standard output is sent to our standard error.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  // A child inherits the caller's signal mask. The empty mask keeps signals blocked in this thread
  // from staying blocked in the program, and it takes effect only with the flag set below.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  // Returns the error number itself instead of setting errno, which is why rc goes to strerror.
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, pointers.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Warning("os: could not start " + argv.front() + ": " + std::strerror(rc));
    return false;
  }
  // Kept so that ReapChildren can collect the exit status; without that, a finished child would
  // remain as a zombie.
  children_.push_back(pid);
  return true;
}

void LinuxOsServices::ReapChildren() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   const pid_t done = ::waitpid(pid, &status, WNOHANG);
                                   // waitpid gives 0 while the child runs, so it stays listed.
                                   // ECHILD means there is no such child left to wait for, so the
                                   // entry goes as well.
                                   return done == pid || (done < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}

void LinuxOsServices::Pump() {
  ReapChildren();
  std::vector<PendingAnswer> answers;
  // A request made inside a callback lands in the emptied answers_ and waits for the next Pump, so
  // this loop's list does not change under it.
  answers.swap(answers_);
  for (const PendingAnswer& a : answers) {
    switch (a.answer) {
      case PermissionAnswer::Granted:
        // Recorded before the callback, so HasUserAuthorizedPermission already returns true inside
        // it.
        granted_.insert(a.name);
        GuardedCall("permission granted", a.callbacks.granted, a.name);
        break;
      case PermissionAnswer::Denied:
        GuardedCall("permission denied", a.callbacks.denied, a.name);
        break;
      case PermissionAnswer::DeniedAndDontAskAgain:
        GuardedCall("permission denied for good", a.callbacks.deniedAndDontAskAgain, a.name);
        break;
    }
  }
}

}  // namespace engine
