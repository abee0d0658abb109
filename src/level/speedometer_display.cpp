/*
 * Reads the vehicle's speed each Update and feeds one rounded number to both text and gauge.
 */
#include "level/speedometer_display.h"

#include "platform/packages/vehicle/car_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace game {

int SpeedometerDisplay::WholeKmh(float kmh) {
  if (!std::isfinite(kmh)) return 0;
  // The sign goes and the cap applies before rounding: -41.6 shows 42, and 2000 shows 999.
  return static_cast<int>(std::lround(std::min(std::fabs(kmh), 999.f)));
}

std::string SpeedometerDisplay::Format(float kmh) { return std::to_string(WholeKmh(kmh)) + " km/h"; }

void SpeedometerDisplay::Update() {
  engine::CarController* car = vehicle ? vehicle.get() : engine::CarController::ActivePlayerVehicle();
  const float kmh = car ? car->speed() : 0.f;
  const int whole = WholeKmh(kmh);
  // shown_ starts at -1, which WholeKmh cannot return, so the first Update writes even a 0.
  if (whole != shown_) {
    shown_ = whole;
    if (speedText) speedText->text = Format(kmh);
  }
  if (gauge && fullScaleKmh > 0.f)
    gauge->SetFillAmount(std::clamp(static_cast<float>(whole) / fullScaleKmh, 0.f, 1.f));
}

}  // namespace game
