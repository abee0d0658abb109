/*
 * Takes a passenger through its trip as a state machine on passengerStatus: idle, goingIn, seated,
 * goingOut, goinghome. The walks share one path follower, whose end event calls OnMovementEnd, and
 * the status at that moment decides what the arrival means. GotoBus follows the boarding path
 * forward, OutFromBus follows the same path backward, and GoHomeBaby replaces it with a random way
 * home. The boarding path must therefore be on the follower before GotoBus and stay there until
 * the passenger has left the bus.
 */
#include "level/t_passenger.h"

#include "level/level_links.h"
#include "level/passenger_dectector.h"
#include "level/scene_data_log.h"
#include "level/t_bus_manager.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/media/animator.h"
#include "platform/media/material.h"
#include "platform/media/particle_system.h"
#include "platform/media/texture_2d.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/path_walk_animator.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "state/sound_manager.h"

#include <algorithm>

namespace game {

void TPassenger::Awake() {
  passengerStatus = idle;
  p_collider = gameObject().GetComponent<engine::Collider>();
  if (!pathFollower) pathFollower = gameObject().GetComponent<engine::PathMover>();
  if (!moveAnimator) moveAnimator = gameObject().GetComponent<engine::PathWalkAnimator>();
  if (!inteligence) inteligence = gameObject().GetComponentInChildren<PassengerDectector>(true);
  if (!pathFollower) LogSceneDataError(*this, "path follower", "is missing; this passenger cannot walk");
  // Has to follow the lookups above, since SetQueueing skips references that are still null.
  // Detector and collider then stay off until GotoBus, and go off again once the passenger is
  // seated.
  SetQueueing(false);

  if (ChangeTexture) {
    if (!p_material || p_texture.empty()) {
      LogSceneDataError(*this, p_material ? "p_texture" : "p_material", "is missing or empty; the passenger keeps its look");
    } else {
      // The bound passed is the size itself, so the index relies on Range leaving the upper bound
      // out: 3 textures give 0, 1 or 2.
      const auto& look = p_texture[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(p_texture.size())))];
      if (look) p_material->mainTextureName = look->name;
    }
  }

  // The end of every walk comes back here; binding by member keeps it to one
  // listener even when the template bound it too.
  if (pathFollower) {
    pathFollower->onPathEnd.Remove(this, &TPassenger::OnMovementEnd);
    pathFollower->onPathEnd.Add(this, &TPassenger::OnMovementEnd);
  }
}

engine::Rigidbody* TPassenger::body() const { return gameObject().GetComponent<engine::Rigidbody>(); }

void TPassenger::SetQueueing(bool on) {
  if (inteligence) inteligence->SetEnabled(on);
  if (p_collider) p_collider->SetEnabled(on);
}

// Callers check pathFollower first, as it is used here without a test, and set moveToPath, reverse
// and startPoint before the call.
void TPassenger::StartWalk() {
  pathFollower->SetEnabled(true);
  if (moveAnimator) moveAnimator->SetEnabled(true);
  pathFollower->StartMove();
}

void TPassenger::GotoBus() {
  if (!pathFollower) return;
  pathFollower->moveToPath = true;
  pathFollower->reverse = false;
  pathFollower->startPoint = 0;
  StartWalk();
  // OnMovementEnd seats the passenger only in this state; without a follower the method has
  // already returned and the status is unchanged.
  passengerStatus = goingIn;
  SetQueueing(true);
}

void TPassenger::OutFromBus() {
  passengerStatus = goingOut;
  // Detached before being moved, so the passenger no longer travels with the object it was
  // attached to.
  gameObject().SetParent(nullptr, true);
  if (p_Animator) p_Animator->Play(kIdleState);
  engine::WaypointPath* path = pathFollower ? pathFollower->path() : nullptr;
  const int w = path ? static_cast<int>(path->Count()) : 0;
  if (w == 0) {
    LogSceneDataError(*this, "path follower", "has no walking path to leave the bus by; the passenger goes home");
    GoHomeBaby();
    return;
  }
  // Back along the boarding path, from the bus to the stop.
  transform().SetPosition(path->Waypoint(static_cast<std::size_t>(w - 1)));
  pathFollower->moveToPath = true;
  pathFollower->reverse = true;
  // The passenger already stands on the last waypoint, so the walk starts at the one before it:
  // with 5 waypoints it stands on 4 and starts at 3. A path of one waypoint would give -1, which
  // max raises to 0.
  pathFollower->startPoint = std::max(w - 2, 0);
  // Physics does not move a kinematic body, so the flag is cleared before the walk out.
  if (engine::Rigidbody* rb = body()) rb->isKinematic = false;
  StartWalk();
}

void TPassenger::OnMovementEnd() {
  switch (passengerStatus) {
    case goingOut:
      GoHomeBaby();
      break;
    case goingIn: {
      FindSeatAndSitSilent();
      if (SoundManager::Instance) SoundManager::Instance->PlayUiClipByID(SoundManager::twinkle);
      TBusManager* bus = LevelBus();
      if (bus && bus->addCoinParticle) bus->addCoinParticle->Play();
      // Coins are earned on boarding, not on delivery: 6 passengers reaching the bus add 6 * 20 =
      // 120.
      if (TGameManager* gm = LevelGameManager()) gm->collectedCoins += kCoinsPerPassenger;
      break;
    }
    // The end of the way home lands here, so the passenger simply stays where that path ends.
    default:
      break;
  }
}

void TPassenger::FindSeatAndSitSilent() {
  if (TBusManager* bus = LevelBus())
    bus->AssignSeatToPasenger(this);
  else
    LogSceneDataError(*this, "TGameManager.busManager", "is not set; the passenger has no seat");
  // Set even when there was no bus to give a seat, so the passenger does not remain in goingIn.
  passengerStatus = seated;
  SetQueueing(false);
}

void TPassenger::GoHomeBaby() {
  // Set before the follower is stopped, so an end event from now on reaches the default case of
  // OnMovementEnd instead of calling this method again.
  passengerStatus = goinghome;
  if (!pathFollower) return;
  pathFollower->Stop();
  TLevelManager* level = CurrentLevel();
  TDropPassengersPoint* drop = level ? level->dropPoint.get() : nullptr;
  if (!drop || drop->p_Positions.empty()) {
    LogSceneDataError(*this, "TDropPassengersPoint.p_Positions", "has no way home; the passenger stays here");
    return;
  }
  const auto& way = drop->p_Positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(drop->p_Positions.size())))];
  // Replaces the boarding path, so OutFromBus can no longer walk that path after this.
  pathFollower->SetPath(way.get());
  pathFollower->moveToPath = true;
  pathFollower->reverse = false;
  pathFollower->startPoint = 0;
  StartWalk();
}

}  // namespace game
