#pragma once

#include <functional>

namespace engine {

// Result of checking the components the cloud services depend on.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The status written as its enumerator name ("Available", "UnavailableOther").
const char* DependencyStatusName(DependencyStatus status);

// Checks, and where it can repairs, what the cloud services need before use.
class CloudReadiness {
 public:
  virtual ~CloudReadiness() = default;

  // The answer comes through `done` on a later Pump(), never inside this call.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  // Delivers the answers due; call on the main thread between frames.
  virtual void Pump() = 0;
};

}  // namespace engine
