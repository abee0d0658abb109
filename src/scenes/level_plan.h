#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/bounds.h"
#include "scenes/level_route.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace scenes {

// The road of one level as a driver reads it: the centre line to follow and
// the stops along it, in the order the bus makes them. It sits on the level
// object, so the plan of the level in play is the one that is active.
class LevelPlan : public engine::Component {
 public:
  enum class StopKind { Pickup, Fuel, Dropoff };
  struct Stop {
    StopKind kind = StopKind::Pickup;
    engine::Ref<engine::GameObject> zone;  // the trigger zone's object
    engine::Bounds bounds;                 // its world box
    float distance = 0.f;                  // of its centre along the centre line
  };

  const char* KindName() const override { return "LevelPlan"; }

  std::vector<LevelRoute::Sample> centreLine;
  float roadWidth = 10.f;
  std::vector<Stop> stops;
  // Distances along the centre line of the level's speed cameras.
  std::vector<float> speedCameras;

  // The plan of the level in play: the first active one in the loaded scenes.
  static LevelPlan* Active();
};

const char* StopKindName(LevelPlan::StopKind kind);

}  // namespace scenes
