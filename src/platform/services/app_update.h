#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AppUpdateType { Flexible, Immediate };

struct UpdateInfo {
  bool available = false;
  std::string version;  // the version offered; empty when none
  bool flexibleAllowed = false;
  bool immediateAllowed = false;
};

// The store's in-app update service. Results arrive on the main thread from
// Pump().
class AppUpdate {
 public:
  // ok is false when the update information could not be fetched.
  using InfoCallback = std::function<void(bool ok, const UpdateInfo& info)>;
  using DoneCallback = std::function<void(bool ok)>;

  virtual ~AppUpdate() = default;

  virtual void CheckForUpdate(InfoCallback done) = 0;
  // Fails when no update is available or that type is not allowed.
  virtual void StartUpdate(AppUpdateType type, DoneCallback done) = 0;
  // Installs a flexible update once it is downloaded; fails otherwise.
  virtual void CompleteUpdate(DoneCallback done) = 0;

  virtual void Pump() = 0;
};

}  // namespace engine
