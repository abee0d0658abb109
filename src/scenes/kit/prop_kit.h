#pragma once

// The scene kit's 3D pieces: a primitive shape from a definition with
// defaults, painted by a paint of the look (or a material made elsewhere),
// optionally solid for the bus.

#include "platform/media/mesh_renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace scenes::kit {

struct ShapeDef {
  std::string name;
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  glm::vec3 centre{0.f};  // local to the parent
  glm::vec3 size{1.f};
  std::string paint;                           // a paint of the look, by name
  std::shared_ptr<engine::Material> material;  // used instead of the paint when set
  float yaw = 0.f;                             // degrees about the vertical
  bool solid = false;                          // a static box collider the size of the shape
};

engine::GameObject* Build(engine::GameObject& parent, const ShapeDef& def);

}  // namespace scenes::kit
