#pragma once

namespace engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device has a network. Cheap enough to ask every frame.
class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;

  virtual Reachability GetReachability() = 0;
  bool IsReachable() { return GetReachability() != Reachability::NotReachable; }
};

}  // namespace engine
