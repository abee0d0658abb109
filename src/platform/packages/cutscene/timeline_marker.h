#pragma once

#include "platform/core/signal.h"

#include <string>

namespace engine {

// A moment on a marker track. When the playhead reaches `time` the player
// invokes `onReached`, to which a scene binds the game operation to call.
struct TimelineMarker {
  std::string name;
  double time = 0.0;
  Signal<> onReached;
};

}  // namespace engine
