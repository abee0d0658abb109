/*
 * Registers the game's scenes by passing the engine to RegisterSceneFlowScenes.
 */
#include "scenes/scene_registry.h"

#include "platform/core/engine.h"
#include "scenes/scene_flow_registry.h"

namespace scenes {

void RegisterGameScenes(engine::Engine& engine) { RegisterSceneFlowScenes(engine); }

}  // namespace scenes
