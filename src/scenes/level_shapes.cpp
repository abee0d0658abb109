#include "scenes/level_shapes.h"

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/physics/box_collider.h"
#include "scenes/scenery_surfaces.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

namespace {

std::shared_ptr<engine::Material> Paint(const std::string& name, glm::vec4 colour) {
  auto m = std::make_shared<engine::Material>(name);
  m->color = colour;
  DressSurface(*m);
  return m;
}

}  // namespace

LevelPalette LevelPalette::For(int mode) {
  const bool city = mode == 0;
  LevelPalette p;
  p.ground = Paint(city ? "Pavement" : "Grass", city ? glm::vec4(0.55f, 0.55f, 0.52f, 1.f) : glm::vec4(0.32f, 0.5f, 0.22f, 1.f));
  p.road = Paint(city ? "Asphalt" : "Dirt", city ? glm::vec4(0.22f, 0.22f, 0.24f, 1.f) : glm::vec4(0.5f, 0.38f, 0.26f, 1.f));
  p.line = Paint("RoadLine", {0.95f, 0.95f, 0.9f, 1.f});
  p.kerb = Paint(city ? "Kerb" : "Fence", city ? glm::vec4(0.8f, 0.8f, 0.78f, 1.f) : glm::vec4(0.45f, 0.3f, 0.16f, 1.f));
  p.zone = Paint("StopMarking", {1.f, 0.85f, 0.1f, 0.35f});
  p.coin = Paint("Coin", {1.f, 0.8f, 0.1f, 1.f});
  p.shelter = Paint("Shelter", {0.2f, 0.45f, 0.75f, 1.f});
  p.roof = Paint("ShelterRoof", {0.85f, 0.9f, 0.95f, 0.6f});
  p.pump = Paint("Pump", {0.85f, 0.15f, 0.12f, 1.f});
  p.person = Paint("Person", {0.9f, 0.7f, 0.55f, 1.f});
  p.block[0] = Paint("Block A", {0.72f, 0.62f, 0.5f, 1.f});
  p.block[1] = Paint("Block B", {0.6f, 0.66f, 0.72f, 1.f});
  p.block[2] = Paint("Block C", {0.8f, 0.78f, 0.7f, 1.f});
  p.trunk = Paint("Trunk", {0.4f, 0.27f, 0.15f, 1.f});
  p.leaves = Paint("Leaves", {0.18f, 0.42f, 0.16f, 1.f});
  p.rock = Paint("Rock", {0.5f, 0.5f, 0.48f, 1.f});
  return p;
}

engine::GameObject* AddShape(engine::GameObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                             const glm::vec3& centre, const glm::vec3& size,
                             const std::shared_ptr<engine::Material>& material, float yaw) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent);
  o->transform().localPosition = centre;
  o->transform().localScale = size;
  if (yaw != 0.f) o->transform().localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->SetSharedMaterial(material);
  return o;
}

engine::GameObject* AddSolidBox(engine::GameObject& parent, const std::string& name, const glm::vec3& centre,
                                const glm::vec3& size, const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* o = AddShape(parent, name, engine::PrimitiveMesh::Box, centre, size, material);
  o->AddComponent<engine::BoxCollider>();  // unit box, scaled with the object
  return o;
}

engine::GameObject* AddPoint(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                             float yaw) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent);
  o->transform().localPosition = position;
  o->transform().localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
  return o;
}

engine::GameObject* AddLookingPoint(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                                    const glm::vec3& target) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent);
  o->transform().SetPosition(position);
  o->transform().LookAt(target);
  return o;
}

}  // namespace scenes
