/*
 * Fills the game manager's passenger list when the stop becomes active, places the passengers, and
 * later sends them to the bus. The methods pair by index: entry i of that list belongs to
 * p_Positions[i], which requires the list to be empty when spawning begins. AssignPath has to come
 * before MovePassengersToBus, because GotoBus starts walking on whatever path the follower holds.
 */
#include "level/t_pick_passengers_point.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_game_manager.h"
#include "level/t_passenger.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/packages/paths/path_mover.h"

#include <string>

namespace game {

void TPickPassengersPoint::OnEnable() { GeneratePassengers(); }

void TPickPassengersPoint::GeneratePassengers() {
  TGameManager* gm = LevelGameManager();
  if (!gm) {
    LogSceneDataError(*this, "TGameManager", "is missing; no passengers are spawned");
    return;
  }
  // Tested before the loop because an empty list offers no valid index to pick. A stop without
  // positions needs no templates, so it raises no error.
  if (gm->passengerPrefebs.empty() && !p_Positions.empty()) {
    LogSceneDataError(*gm, "passengerPrefebs", "is empty; no passengers are spawned");
    return;
  }
  for (std::size_t i = 0; i < p_Positions.size(); ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(gm->passengerPrefebs.size()));
    const PassengerTemplate& model = gm->passengerPrefebs[static_cast<std::size_t>(pick)];
    TPassenger* passenger = model.build ? model.build() : nullptr;
    if (!passenger) {
      LogSceneDataError(*gm, "passengerPrefebs[" + std::to_string(pick) + "]",
                        "built no passenger ('" + model.name + "'); one passenger fewer");
      // Leaves no gap in the list: if the second of 4 builds fails, the third passenger becomes
      // entry 1 and waits at position 1, and PassengerAt(3) logs a miss.
      continue;
    }
    // A passenger whose waiting position is not set keeps this pose; glm::quat takes w first, so
    // this is no rotation.
    passenger->transform().SetPosition(glm::vec3(0.f));
    passenger->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    gm->passengers.emplace_back(passenger);
  }
  ActivatePassengers();
}

TPassenger* TPickPassengersPoint::PassengerAt(std::size_t i, const char* operation) const {
  TGameManager* gm = LevelGameManager();
  TPassenger* passenger = gm && i < gm->passengers.size() ? gm->passengers[i].get() : nullptr;
  if (!passenger)
    engine::Log::Error(std::string("TPickPassengersPoint '") + gameObject().name + "': " + operation +
                       " finds no passenger " + std::to_string(i) + " in TGameManager.passengers; skipped");
  return passenger;
}

void TPickPassengersPoint::ActivatePassengers() {
  for (std::size_t i = 0; i < p_Positions.size(); ++i) {
    TPassenger* passenger = PassengerAt(i, "ActivatePassengers");
    if (!passenger) continue;
    if (engine::GameObject* place = p_Positions[i].get()) {
      passenger->transform().SetPosition(place->transform().position());
      passenger->transform().SetRotation(place->transform().rotation());
    } else {
      LogSceneDataError(*this, "p_Positions[" + std::to_string(i) + "]", "is not set; the passenger waits at the origin");
    }
    passenger->gameObject().SetActive(true);
  }
}

// Needs activated passengers when a template leaves pathFollower empty, since TPassenger::Awake
// looks it up. One without a follower is passed over, and its GotoBus does nothing either.
void TPickPassengersPoint::AssignPath(engine::WaypointPath* path) {
  for (std::size_t i = 0; i < p_Positions.size(); ++i)
    if (TPassenger* passenger = PassengerAt(i, "AssignPath"); passenger && passenger->pathFollower)
      passenger->pathFollower->SetPath(path);
}

void TPickPassengersPoint::MovePassengersToBus() {
  for (std::size_t i = 0; i < p_Positions.size(); ++i)
    if (TPassenger* passenger = PassengerAt(i, "MovePassengersToBus")) passenger->GotoBus();
}

}  // namespace game
