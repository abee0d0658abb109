#pragma once

// Pieces the cinematics builders share.

#include "platform/physics/bounds.h"
#include "scenes/level_data.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class BlendListCamera;
class GameObject;
class Material;
}  // namespace engine

namespace scenes {

// A trigger box named `name` under `parent` (standing at the origin), at the box's place.
engine::GameObject* AddTriggerZone(engine::GameObject& parent, const std::string& name, const engine::Bounds& box);

// A cut scene's shot list "cMListBlend" under `holder`: an opening shot,
// which the trigger moves to the driving view, then `shots`.
engine::BlendListCamera* AddCutSceneShots(engine::GameObject& holder, const std::vector<LevelCameraShot>& shots);

}  // namespace scenes
