/*
 * Keeps the chosen on-screen steering scheme for each engine and signals its changes. The integer
 * setter checks the range, then hands over to the typed one, so both share its no-change test.
 */
#include "platform/packages/vehicle/vehicle_settings.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <string>

namespace engine {

const char* MobileControlTypeName(MobileControlType type) {
  switch (type) {
    case MobileControlType::SteeringWheel: return "SteeringWheel";
    case MobileControlType::Buttons: return "Buttons";
    case MobileControlType::Tilt: return "Tilt";
  }
  return "Unknown";
}

VehicleSettings& VehicleSettings::Install(Engine& engine) {
  // Looking first lets repeated calls return the same instance, with its value and listeners.
  if (VehicleSettings* existing = engine.GetSubsystem<VehicleSettings>()) return *existing;
  return engine.AddSubsystem<VehicleSettings>();
}

VehicleSettings& VehicleSettings::Current() {
  if (Engine* e = Engine::Current()) return Install(*e);
  // A value set on the spare stays with this thread and is not carried into an engine's own
  // settings.
  thread_local VehicleSettings spare;
  return spare;
}

void VehicleSettings::SetMobileControlType(MobileControlType type) {
  if (type == mobileControlType_) return;
  // Stored before the signal, so a listener reading mobileControlType() sees the new value.
  mobileControlType_ = type;
  onMobileControlTypeChanged.Invoke(type);
}

void VehicleSettings::SetMobileControlType(int type) {
  // This bound relies on Tilt having the highest number.
  if (type < 0 || type > static_cast<int>(MobileControlType::Tilt)) {
    Log::Warning("VehicleSettings: " + std::to_string(type) +
                 " is not a mobile control type (0 wheel, 1 buttons, 2 tilt); it stays " +
                 MobileControlTypeName(mobileControlType_));
    return;
  }
  SetMobileControlType(static_cast<MobileControlType>(type));
}

}  // namespace engine
