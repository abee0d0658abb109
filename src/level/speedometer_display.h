#pragma once

// The HUD speedometer: the player bus's speed in whole km/h, and a gauge
// filled by the share of `fullScaleKmh`. The text is rewritten only when the
// shown number changes, so the window does not re-render it every frame.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {
class CarController;
class Image;
class Text;
}  // namespace engine

namespace game {

class SpeedometerDisplay : public engine::Component {
 public:
  const char* KindName() const override { return "SpeedometerDisplay"; }

  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Image> gauge;  // optional
  float fullScaleKmh = 120.f;
  // Null: the active player vehicle.
  engine::Ref<engine::CarController> vehicle;

  int shownKmh() const { return shown_; }

  void Update() override;

  // "42 km/h": the speed rounded to whole km/h, reverse shown as a positive speed.
  static std::string Format(float kmh);
  static int WholeKmh(float kmh);

 private:
  int shown_ = -1;
};

}  // namespace game
