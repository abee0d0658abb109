#pragma once

// The drop-off stop: its trigger zone (opened after the pick-up stop or the
// fuel station), and the ways home the passengers take after leaving the bus.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <vector>

namespace engine {
class GameObject;
class WaypointPath;
}  // namespace engine

namespace game {

class TDropPassengersPoint : public engine::Component {
 public:
  static constexpr double kAlightInterval = 1.1;

  const char* KindName() const override { return "TDropPassengersPoint"; }

  // The drop-off trigger zone, inactive until opened.
  engine::Ref<engine::GameObject> dropPoint;
  engine::Ref<engine::GameObject> topCamPos;
  // The ways home.
  std::vector<engine::Ref<engine::WaypointPath>> p_Positions;

  void MovePassengersOutOfBus();
  engine::Routine MovePassengersOutOfBusCo();
};

}  // namespace game
