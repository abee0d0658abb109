#pragma once

// The pick-up stop: spawns one passenger per waiting position each time it
// becomes active, places them, and sends them along the bus's walking path.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
class WaypointPath;
}  // namespace engine

namespace game {

class TPassenger;

class TPickPassengersPoint : public engine::Component {
 public:
  const char* KindName() const override { return "TPickPassengersPoint"; }

  // Target of the top-down stop view.
  engine::Ref<engine::GameObject> topCamPos;
  // One waiting position per passenger; their count is the level's passenger count.
  std::vector<engine::Ref<engine::GameObject>> p_Positions;

  void OnEnable() override;

  void GeneratePassengers();
  void ActivatePassengers();
  void AssignPath(engine::WaypointPath* path);
  void MovePassengersToBus();

 private:
  // Passenger i of the game manager's list, or null (logged) when it is missing.
  TPassenger* PassengerAt(std::size_t i, const char* operation) const;
};

}  // namespace game
