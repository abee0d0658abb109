#pragma once

#include "platform/services/network_reachability.h"

#include <functional>
#include <optional>

namespace engine {

// Reachability on Linux: reachable through a local network when an interface
// other than loopback is up and running with an IPv4 or IPv6 address. A
// local network without internet access counts as reachable. The answer is
// asked of the system at most once per kCacheSeconds of the given clock.
//
// Driver and test control: SetOverride (true or false wins over the system;
// nullopt returns to it). `probe` replaces the system query in tests.
class LinuxNetworkReachability final : public NetworkReachability {
 public:
  explicit LinuxNetworkReachability(std::function<double()> realtime, std::function<bool()> probe = {});

  Reachability GetReachability() override;

  void SetOverride(std::optional<bool> reachable) { override_ = reachable; }
  const std::optional<bool>& Override() const { return override_; }

  static bool SystemHasNetwork();

  static constexpr double kCacheSeconds = 1.0;

 private:
  std::function<double()> realtime_;
  std::function<bool()> probe_;
  std::optional<bool> override_;
  std::optional<double> askedAt_;
  bool cached_ = false;
};

}  // namespace engine
