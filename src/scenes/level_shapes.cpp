/*
 * Turns the level builders' requests for surfaces, boxes and empty markers into materials and game
 * objects. The palette looks its materials up by name once, so the shapes built from it share
 * them. Shapes go through the prop kit, while bare points are created directly and posed here.
 * Each helper returns the new object, already parented, so the caller can set its layer or add
 * components.
 */
#include "scenes/level_shapes.h"

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "scenes/kit/look.h"
#include "scenes/kit/prop_kit.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

// Mode 0 picks the city surfaces and any other value the off-road ones. Only the ground, road,
// kerb and route board differ; the rest is common to both.
LevelPalette LevelPalette::For(int mode) {
  const bool city = mode == 0;
  LevelPalette p;
  p.ground = kit::Paint(city ? "Pavement" : "Grass");
  p.road = kit::Paint(city ? "Asphalt" : "Dirt");
  p.line = kit::Paint("RoadLine");
  p.kerb = kit::Paint(city ? "Kerb" : "Fence");
  p.zone = kit::Paint("StopMarking");
  p.coin = kit::Paint("Coin");
  p.shelter = kit::Paint("Shelter");
  p.roof = kit::Paint("ShelterRoof");
  p.pump = kit::Paint("Pump");
  p.person = kit::Paint("Person");
  p.block[0] = kit::Paint("Block A");
  p.block[1] = kit::Paint("Block B");
  p.block[2] = kit::Paint("Block C");
  p.trunk = kit::Paint("Trunk");
  p.leaves = kit::Paint("Leaves");
  p.rock = kit::Paint("Rock");
  p.routeBoard = kit::Paint(city ? "BusSign" : "BusSignOffRoad");
  return p;
}

engine::GameObject* AddShape(engine::GameObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                             const glm::vec3& centre, const glm::vec3& size,
                             const std::shared_ptr<engine::Material>& material, float yaw) {
  return kit::Build(
      parent,
      kit::ShapeDef{.name = name, .mesh = mesh, .centre = centre, .size = size, .material = material, .yaw = yaw});
}

// Names no mesh, so the shape depends on the default in ShapeDef being a box.
engine::GameObject* AddSolidBox(engine::GameObject& parent, const std::string& name, const glm::vec3& centre,
                                const glm::vec3& size, const std::shared_ptr<engine::Material>& material) {
  return kit::Build(parent,
                    kit::ShapeDef{.name = name, .centre = centre, .size = size, .material = material, .solid = true});
}

// The pose is local: the parent's own position and heading add to it.
engine::GameObject* AddPoint(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                             float yaw) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent);
  o->transform().localPosition = position;
  o->transform().localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
  return o;
}

// Unlike AddPoint this sets the position through SetPosition, not as a local offset. It must come
// before LookAt, which works out the heading from where the object stands.
engine::GameObject* AddLookingPoint(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                                    const glm::vec3& target) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent);
  o->transform().SetPosition(position);
  o->transform().LookAt(target);
  return o;
}

}  // namespace scenes
