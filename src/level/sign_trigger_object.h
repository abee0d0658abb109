#pragma once

// A road-sign zone (tagged "Sign"): the sign the bus shows when it drives
// through the zone the way the zone faces.

#include "level/trafic_sign_manager.h"

#include "platform/core/component.h"

namespace game {

class SignTriggerObject : public engine::Component {
 public:
  const char* KindName() const override { return "SignTriggerObject"; }

  TrafficSign traficsign = TrafficSign::Left;
};

}  // namespace game
