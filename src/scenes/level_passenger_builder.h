#pragma once

#include "level/t_passenger.h"

#include <vector>

namespace scenes {

struct LevelPalette;

// The passenger models of a level scene: each builds, in the active scene, an
// inactive "Passenger" tagged "Civilian" with its TPassenger, a path mover
// (off until the passenger walks; its end of path reaches OnMovementEnd), the
// walking animator, the body animator ("Idle", "Walk", "Sitting 1"), its own
// trigger collider and rigid body, and the queueing detector "inteligence"
// with a trigger zone ahead of it.
std::vector<game::PassengerTemplate> BuildPassengerTemplates(const LevelPalette& palette);

}  // namespace scenes
