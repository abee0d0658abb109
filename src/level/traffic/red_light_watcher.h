#pragma once

// Keeps count of the red lights the bus has run in this level. Running one
// costs nothing (no fine, no coins); it is there for whoever reports on the
// drive: read `count`, or listen to onRedLightRun (the light's index), as
// the level scene does for the driving report.

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace game {

class RedLightWatcher : public engine::Component {
 public:
  const char* KindName() const override { return "RedLightWatcher"; }

  engine::Signal<int> onRedLightRun;

  int count() const { return count_; }
  void Record(int light);

 private:
  int count_ = 0;
};

}  // namespace game
