/*
 * Works out the strips of ground on both sides of each straight stretch of road, and builds
 * scenery pieces from simple shapes under one root object. Tree, Birch and Bush take a number for
 * their names, draw their paint and sizes from the shared random, and pass each part to Shape,
 * which sets its render layer. They don't ask the layout, so a caller that wants the ground kept
 * clear has to take it there itself.
 */
#include "scenes/scenery_build.h"

#include "platform/core/game_object.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

// Here d is the distance from the road's edge to the box's centre, not to its near side. With
// along (0,0,1), out (1,0,0), length 10 and depth 4, the half size is 2 in x and 5 in z. The abs
// keeps it positive for roads that run in a negative direction.
GroundBox RoadSide::Footprint(float s, float d, float length, float depth) const {
  const glm::vec3 centre = At(s, d);
  const glm::vec3 half = glm::abs(along) * (length * 0.5f) + glm::abs(out) * (depth * 0.5f);
  return GroundBox::Around(centre, {half.x, half.z});
}

float RoadSide::FacingRoad() const { return DirectionHeading(-out); }

std::vector<RoadSide> RoadSides(const LevelData& level) {
  const LevelRoute& route = level.route;
  std::vector<RoadSide> sides;
  for (std::size_t i = 0; i < route.SegmentCount(); ++i) {
    const glm::vec3 d = route.Direction(i);
    // A quarter turn on the ground: heading (0,0,1) gives right (1,0,0).
    const glm::vec3 right(d.z, 0.f, -d.x);
    // The right side goes in first, so segment i has its sides at 2i and 2i+1.
    for (bool isRight : {true, false}) {
      RoadSide side;
      // Corners are 2D points whose y is the world's z.
      side.start = {route.corners[i].x, 0.f, route.corners[i].y};
      side.along = d;
      side.out = isRight ? right : -right;
      side.begin = route.StraightBegin(i);
      side.end = route.StraightEnd(i);
      side.halfWidth = route.width * 0.5f;
      side.segment = i;
      side.right = isRight;
      sides.push_back(side);
    }
  }
  return sides;
}

// Level and palette are held by reference and must outlive this object. Density 2 gives spacing
// 0.5, so repeated pieces stand twice as close.
SceneryBuild::SceneryBuild(engine::GameObject& root, const LevelData& level, const SceneryPalette& palette)
    : level(level),
      palette(palette),
      layout(level),
      random(level.scenery.SeedFor(level.mode, level.index)),
      spacing(1.f / level.scenery.density),
      root_(root) {}

engine::GameObject& SceneryBuild::Group(const std::string& name, engine::GameObject* parent) {
  return *engine::GameObject::Create(name, parent ? parent : &root_);
}

engine::GameObject* SceneryBuild::Shape(engine::GameObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                                        const glm::vec3& centre, const glm::vec3& size,
                                        const std::shared_ptr<engine::Material>& paint, int layer, float yaw) {
  engine::GameObject* o = AddShape(parent, name, mesh, centre, size, paint, yaw);
  o->layer = layer;
  return o;
}

engine::GameObject& SceneryBuild::Piece(engine::GameObject& parent, const std::string& name, const glm::vec3& at,
                                        float yaw, int layer) {
  engine::GameObject* o = AddPoint(parent, name, at, yaw);
  o->layer = layer;
  return *o;
}

// The crown starts below the trunk's top so no gap shows. At height 10 a pine has a trunk of 3 and
// a crown from 1.8 to 10; a leafy tree has a trunk of 4.5 and a crown from 3.6 to 10.
void SceneryBuild::Tree(engine::GameObject& parent, const glm::vec3& at, float height, bool pine) {
  const std::string n = std::to_string(Next());
  // The pick is used as an index, so the palette must hold at least one leaf paint. Each draw
  // moves the shared random on: adding or reordering draws changes the pieces built after it.
  const auto& leaves = palette.leaves[static_cast<std::size_t>(random.Pick(static_cast<int>(palette.leaves.size())))];
  const float trunk = pine ? height * 0.3f : height * 0.45f;
  Shape(parent, "Trunk " + n, engine::PrimitiveMesh::Cylinder, at + glm::vec3(0.f, trunk * 0.5f, 0.f),
        {0.35f + height * 0.03f, trunk * 0.5f, 0.35f + height * 0.03f}, palette.trunk, kLayerTree);
  if (pine) {
    const float crown = height - trunk * 0.6f;
    Shape(parent, "Crown " + n, engine::PrimitiveMesh::Cone, at + glm::vec3(0.f, trunk * 0.6f + crown * 0.5f, 0.f),
          {height * 0.4f, crown, height * 0.4f}, leaves, kLayerTree);
  } else {
    const float crown = height - trunk * 0.8f;
    Shape(parent, "Crown " + n, engine::PrimitiveMesh::Sphere, at + glm::vec3(0.f, trunk * 0.8f + crown * 0.5f, 0.f),
          {crown * 0.9f, crown, crown * 0.9f}, leaves, kLayerTree);
  }
}

}  // namespace scenes

namespace scenes {

void SceneryBuild::Birch(engine::GameObject& parent, const glm::vec3& at, float height) {
  const std::string n = std::to_string(Next());
  const auto& leaves = palette.leaves[static_cast<std::size_t>(random.Pick(static_cast<int>(palette.leaves.size())))];
  const float trunk = height * 0.55f;
  Shape(parent, "Trunk " + n, engine::PrimitiveMesh::Cylinder, at + glm::vec3(0.f, trunk * 0.5f, 0.f),
        {0.22f + height * 0.015f, trunk * 0.5f, 0.22f + height * 0.015f}, palette.birchBark, kLayerTree);
  // At height 10 the trunk is 5.5 and the crown runs from 3.85 to 10, about 2.8 wide.
  const float crown = height - trunk * 0.7f;
  Shape(parent, "Crown " + n, engine::PrimitiveMesh::Sphere, at + glm::vec3(0.f, trunk * 0.7f + crown * 0.5f, 0.f),
        {crown * 0.45f, crown, crown * 0.45f}, leaves, kLayerTree);
}

void SceneryBuild::Bush(engine::GameObject& parent, const glm::vec3& at, float size) {
  const std::string n = std::to_string(Next());
  const auto& paint = palette.bushes[static_cast<std::size_t>(random.Pick(static_cast<int>(palette.bushes.size())))];
  const int clumps = 1 + random.Pick(2);
  for (int i = 0; i < clumps; ++i) {
    const float s = size * random.Range(0.55f, 0.85f);
    // The braces make the two draws run left to right, so x gets the first on any compiler.
    const glm::vec3 offset{random.Range(-0.35f, 0.35f) * size, s * 0.35f, random.Range(-0.35f, 0.35f) * size};
    Shape(parent, "Bush " + n, engine::PrimitiveMesh::Sphere, at + offset, {s, s * 0.8f, s}, paint, kLayerSmall,
          random.Range(0.f, 180.f));
  }
}

}  // namespace scenes
