#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace scenes {

// The fuel station's pump as a driver meets it: a red pump on a concrete
// island, with its white head, a lit price display facing the road, the hose
// hanging to the nozzle in its holster, and a canopy on two posts with lights
// underneath. `at` is the pump's foot; its front faces local -x, towards the
// road, for a pump turned `heading` degrees. Looks only: no colliders.
engine::GameObject* BuildFuelPump(engine::GameObject& parent, const glm::vec3& at, float heading);

}  // namespace scenes
