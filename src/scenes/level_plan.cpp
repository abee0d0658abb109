/*
 * Finds the plan by a fresh scene search on every call, and words stop kinds in lower case.
 */
#include "scenes/level_plan.h"

#include "platform/core/engine.h"

namespace scenes {

LevelPlan* LevelPlan::Active() { return engine::FindObjectOfType<LevelPlan>(); }

const char* StopKindName(LevelPlan::StopKind kind) {
  switch (kind) {
    case LevelPlan::StopKind::Pickup: return "pick-up";
    case LevelPlan::StopKind::Fuel: return "fuel";
    case LevelPlan::StopKind::Dropoff: return "drop-off";
  }
  // Reached only by a value outside the enum.
  return "stop";
}

}  // namespace scenes
