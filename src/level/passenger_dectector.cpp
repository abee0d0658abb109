/*
 * Holds a walking passenger back while another civilian is in the detector's zone. OnEnable takes
 * the passenger from the parent object; entering colliders pause its path follower, and leaving
 * ones start a routine that resumes it after a delay.
 */
#include "level/passenger_dectector.h"

#include "level/t_passenger.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/physics/collider.h"

namespace game {

void PassengerDectector::OnEnable() {
  engine::GameObject* parent = gameObject().parent();
  passenger = parent ? parent->GetComponent<TPassenger>() : nullptr;
  if (!passenger)
    engine::Log::Error("PassengerDectector '" + gameObject().name +
                       "': its parent object has no TPassenger; this detector does nothing");
}

bool PassengerDectector::IsOtherCivilian(const engine::Collider& other) const {
  // Objects are compared by address, so the parent's own collider cannot make the passenger wait
  // for itself.
  return &other.gameObject() != gameObject().parent() && other.gameObject().CompareTag(kCivilianTag);
}

// Trigger events reach disabled components too; a switched-off detector
// (waiting, seated, walking out) must not queue.
void PassengerDectector::OnTriggerEnter(engine::Collider& other) {
  if (!enabled() || !IsOtherCivilian(other)) return;
  if (passenger && passenger->pathFollower) passenger->pathFollower->Pause();
}

void PassengerDectector::OnTriggerExit(engine::Collider& other) {
  if (!enabled() || !IsOtherCivilian(other)) return;
  StartRoutine(ResumeAgain());
}

engine::Routine PassengerDectector::ResumeAgain() {
  co_await engine::WaitForSeconds(kResumeDelay);
  // Passenger and follower are tested again because either may have gone during the wait.
  if (passenger && passenger->pathFollower) passenger->pathFollower->Resume();
}

}  // namespace game
