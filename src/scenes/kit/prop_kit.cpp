/*
 * Turns one ShapeDef into a child object with a mesh, a material and, if solid, a collider. Size
 * becomes the object's scale, so anything parented under the result is scaled too.
 */
#include "scenes/kit/prop_kit.h"

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/physics/box_collider.h"
#include "scenes/kit/look.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes::kit {

engine::GameObject* Build(engine::GameObject& parent, const ShapeDef& def) {
  engine::GameObject* o = engine::GameObject::Create(def.name, &parent);
  o->transform().localPosition = def.centre;
  o->transform().localScale = def.size;
  if (def.yaw != 0.f) o->transform().localRotation = glm::angleAxis(glm::radians(def.yaw), glm::vec3(0.f, 1.f, 0.f));
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->mesh = def.mesh;
  // A material given directly wins; the paint name is looked up only without one.
  renderer->SetSharedMaterial(def.material ? def.material : Paint(def.paint));
  if (def.solid) o->AddComponent<engine::BoxCollider>();  // unit box, scaled with the object
  return o;
}

}  // namespace scenes::kit
