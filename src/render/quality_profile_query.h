#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace game {

class CameraLayerCulling;

// Asks the culling component for this device's memory profile once the
// level in play is chosen, which switches on the in-game advertising boards
// on stronger devices, and logs the profile for testers.
class QualityProfileQuery : public engine::Component {
 public:
  const char* KindName() const override { return "QualityProfileQuery"; }

  engine::Ref<CameraLayerCulling> culling;

  void Start() override;

 private:
  engine::Routine AskAfterStart();
};

}  // namespace game
