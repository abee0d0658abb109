/*
 * Answers whether the machine has a network link from the override, the cached answer or a new
 * probe, in that order of preference.
 */
#include "platform/services/linux_network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <utility>

namespace engine {

// An empty probe is replaced by SystemHasNetwork, so probe_ can be called without a check.
LinuxNetworkReachability::LinuxNetworkReachability(std::function<double()> realtime, std::function<bool()> probe)
    : realtime_(std::move(realtime)), probe_(probe ? std::move(probe) : std::function<bool()>(&SystemHasNetwork)) {}

Reachability LinuxNetworkReachability::GetReachability() {
  bool reachable;
  if (override_) {
    reachable = *override_;
  } else {
    // Without a clock the time stays 0, so the first probe's answer is kept.
    const double now = realtime_ ? realtime_() : 0.0;
    // A clock that went back (a new run's clock) also asks again.
    if (!askedAt_ || now - *askedAt_ >= kCacheSeconds || now < *askedAt_) {
      // After a probe at 5.0, a call at 5.9 reuses the answer and one at 6.0 asks again.
      cached_ = probe_();
      askedAt_ = now;
    }
    reachable = cached_;
  }
  return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

bool LinuxNetworkReachability::SystemHasNetwork() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* it = list; it && !found; it = it->ifa_next) {
    // getifaddrs may list an interface without an address, so this must come before sa_family is
    // read.
    if (!it->ifa_addr) continue;
    const unsigned flags = it->ifa_flags;
    const int family = it->ifa_addr->sa_family;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
            (family == AF_INET || family == AF_INET6);
  }
  ::freeifaddrs(list);
  return found;
}

}  // namespace engine
