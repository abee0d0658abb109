#include "level/turn_indicators.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/ui/image.h"

#include <cmath>

namespace game {

namespace {

// Degrees clockwise from +z seen from above: turning right adds.
float Heading(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

float Wrap(float degrees) {
  while (degrees > 180.f) degrees -= 360.f;
  while (degrees < -180.f) degrees += 360.f;
  return degrees;
}

}  // namespace

const char* TurnIndicators::SideName(Side side) {
  switch (side) {
    case Side::None: return "off";
    case Side::Left: return "left";
    case Side::Right: return "right";
  }
  return "off";
}

void TurnIndicators::Awake() { Show(false); }

void TurnIndicators::IndicatorClick(int side) {
  if (side != 0 && side != 1) return;
  const Side pressed = side == 0 ? Side::Left : Side::Right;
  Switch(side_ == pressed ? Side::None : pressed);
}

void TurnIndicators::Switch(Side side) {
  if (side == side_) return;
  side_ = side;
  time_ = 0.0;
  turned_ = 0.f;
  haveHeading_ = false;
  // A side starts lit, with its tick; switching off darkens at once.
  Show(side_ != Side::None);
}

void TurnIndicators::Show(bool lit) {
  if (lit != lit_ && tick && tick->clip()) {
    tick->PlayOneShot(tick->clip());
    ++ticks_;
  }
  lit_ = lit;
  for (const auto& lamp : leftLamps)
    if (lamp) lamp->SetActive(lit && side_ == Side::Left);
  for (const auto& lamp : rightLamps)
    if (lamp) lamp->SetActive(lit && side_ == Side::Right);
  if (leftArrow) leftArrow->color = lit && side_ == Side::Left ? kArrowLit : kArrowDark;
  if (rightArrow) rightArrow->color = lit && side_ == Side::Right ? kArrowLit : kArrowDark;
}

void TurnIndicators::FixedUpdate() {
  if (side_ == Side::None) return;
  time_ += engine::Time::fixedDeltaTime();
  // A hair over, so a step landing on the half period counts as past it.
  Show(std::fmod(time_ + 1e-6, static_cast<double>(kBlinkPeriod)) < kBlinkPeriod * 0.5);

  engine::CarController* car = vehicle ? vehicle.get() : engine::CarController::ActivePlayerVehicle();
  if (car) Follow(Heading(car->transform().forward()), car->steering());
}

void TurnIndicators::Follow(float headingDegrees, float steering) {
  if (side_ == Side::None || !std::isfinite(headingDegrees) || !std::isfinite(steering)) return;
  const float toSide = side_ == Side::Right ? 1.f : -1.f;
  if (haveHeading_) turned_ += toSide * Wrap(headingDegrees - lastHeading_);
  lastHeading_ = headingDegrees;
  haveHeading_ = true;
  // The turn is done: the wheels are back at or past centre after enough of it.
  if (turned_ >= kCancelTurnDegrees && toSide * steering <= kCentre) Switch(Side::None);
}

void TurnIndicators::OnDisable() { Switch(Side::None); }

}  // namespace game
