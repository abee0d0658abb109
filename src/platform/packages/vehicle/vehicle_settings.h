#pragma once

#include "platform/core/signal.h"
#include "platform/core/subsystem.h"

namespace engine {

class Engine;

// How the on-screen driving controls steer. The numbers are what the HUD
// buttons pass.
enum class MobileControlType : int { SteeringWheel = 0, Buttons = 1, Tilt = 2 };

const char* MobileControlTypeName(MobileControlType type);

// The vehicle package's settings, one set per engine (a subsystem, so every
// test engine starts from the defaults).
class VehicleSettings : public Subsystem {
 public:
  static VehicleSettings& Install(Engine& engine);
  // Of the current engine, installed on first use; a per-thread spare when
  // there is no engine.
  static VehicleSettings& Current();

  MobileControlType mobileControlType() const { return mobileControlType_; }
  void SetMobileControlType(MobileControlType type);
  // By number; one that is not a control type is logged and changes nothing.
  void SetMobileControlType(int type);

  Signal<MobileControlType> onMobileControlTypeChanged;

 private:
  MobileControlType mobileControlType_ = MobileControlType::SteeringWheel;
};

}  // namespace engine
