#pragma once

#include "platform/media/mesh_renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace scenes {

// The shared looks of one level scene, by mode: one material per kind of
// surface, shared by every renderer of that kind.
struct LevelPalette {
  std::shared_ptr<engine::Material> ground, road, line, kerb, zone, coin, shelter, roof, pump, person;
  std::shared_ptr<engine::Material> block[3];
  std::shared_ptr<engine::Material> trunk, leaves, rock;
  std::shared_ptr<engine::Material> routeBoard;  // the bus's route board, with the mode's destination

  static LevelPalette For(int mode);
};

// A primitive shape under `parent`, centred at `centre` (local to the parent),
// scaled to `size`, turned `yaw` degrees about the vertical.
engine::GameObject* AddShape(engine::GameObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                             const glm::vec3& centre, const glm::vec3& size,
                             const std::shared_ptr<engine::Material>& material, float yaw = 0.f);
// A box that also blocks the bus: a static solid BoxCollider of the same size.
engine::GameObject* AddSolidBox(engine::GameObject& parent, const std::string& name, const glm::vec3& centre,
                                const glm::vec3& size, const std::shared_ptr<engine::Material>& material);
// An empty object at a position and heading.
engine::GameObject* AddPoint(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                             float yaw = 0.f);
// An empty object looking from `position` at `target`.
engine::GameObject* AddLookingPoint(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                                    const glm::vec3& target);

}  // namespace scenes
