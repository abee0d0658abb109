#pragma once

// The driving report of the level in play, measured on the player's bus each
// fixed step and finished when the level completes.
//
// Measured while the player drives (control on, not kinematic, not held
// by a heavy drag, not stopped by something it ran into):
//   harsh braking and acceleration: the longitudinal acceleration, smoothed
//     over a quarter second, crossing a threshold is one event; the next one
//     needs it to come back under a lower release level first (hysteresis).
//   comfort: with passengers aboard and the bus under way, the share of the
//     time that the smoothed longitudinal and lateral accelerations and the
//     jerk all stayed under their limits.
//   kerb and wall contacts: the static collider the bus's body ran into (the
//     physics contact of each step); one contact after at least half a second
//     free of any. A collider whose top is under a metre above the bus's
//     base is a kerb, a taller one a wall.
// Stop precision is taken when the doors open at a stop (NoteDoorsOpened),
// from the stop zone the bus last entered. Fines, red lights run and
// contacts with other vehicles are counted by the parts of the level that
// see them, through the static Count operations.

#include "level/driving_report_figures.h"

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class BoxCollider;
class CarController;
}  // namespace engine

namespace game {

class TBusManager;

class DrivingReport : public engine::Component {
 public:
  static constexpr float kSmoothing = 0.25f;        // s, of the longitudinal acceleration
  static constexpr float kHarshBrake = 3.f;         // m/s^2 of slowing that starts a harsh brake
  static constexpr float kHarshBrakeRelease = 1.5f; // ... and under which it is over
  static constexpr float kHarshAcceleration = 1.5f;
  static constexpr float kHarshAccelerationRelease = 0.8f;
  static constexpr float kComfortLongitudinal = 1.5f;  // m/s^2
  static constexpr float kComfortLateral = 2.f;        // m/s^2
  static constexpr float kComfortJerk = 3.f;           // m/s^3
  static constexpr float kContactGap = 0.5f;           // s free of contact before the next counts
  static constexpr float kKerbHeight = 1.f;            // m above the bus's base
  static constexpr float kJump = 5.f;                  // m in one step: moved by the game, not driven
  static constexpr float kDrivingDrag = 1.f;           // more: the game is holding the bus

  const char* KindName() const override { return "DrivingReport"; }

  // The report of the level in play; null between levels.
  static inline engine::Ref<DrivingReport> Instance;
  // The report of the last level finished in this run, if any.
  static const std::optional<DrivingReportFigures>& LastFinished();
  static void ForgetLastFinished();

  // Entry points for the level's other parts.
  static void CountFine();
  static void CountRedLight();
  static void CountVehicleContact();

  const DrivingReportFigures& figures() const { return figures_; }
  bool finished() const { return figures_.finished; }
  // The stop zone the bus entered last: its centre and its line.
  void NoteStopZone(const glm::vec3& centre, const glm::vec3& forward);
  void NoteDoorsOpened();
  // The level is complete: the figures are final, kept as the last report
  // and offered as the level's best. True when it became the best.
  bool Finish(int mode, int level);
  // The level in play is complete: its report is finished and its drive
  // recorder told, with whether the drive became the level's best.
  static void LevelCompleted(int mode, int level);

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void MeasureMotion(const engine::CarController& car, float dt);
  void MeasureContact(const engine::CarController& car, float dt);
  bool PassengersAboard() const;

  // The bus's parts, found once: the measure runs every fixed step.
  engine::Ref<engine::CarController> car_;
  engine::Ref<engine::BoxCollider> box_;
  engine::Ref<TBusManager> bus_;
  DrivingReportFigures figures_;
  bool measuring_ = false;  // the last step had the bus under the player's control
  glm::vec3 lastPosition_{0.f};
  float lastYaw_ = 0.f;
  float lastSpeed_ = 0.f;
  float acceleration_ = 0.f;  // smoothed, m/s^2 along the heading
  bool braking_ = false;
  bool accelerating_ = false;
  float aboardTime_ = 0.f;
  float smoothTime_ = 0.f;
  float freeOfContact_ = kContactGap;
  std::optional<glm::vec3> zoneCentre_;
  glm::vec3 zoneForward_{0.f, 0.f, 1.f};
};

}  // namespace game
