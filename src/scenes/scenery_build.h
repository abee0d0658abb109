#pragma once

// What the City and OffRoad scenery share while one level's scenery is
// built: the parent object, the level, the looks, the layout that keeps the
// road and stops clear, the level's dice, and the shape helpers that put each
// piece on its render layer (so the view distances of the culling component
// apply to it).

#include "platform/media/mesh_renderer.h"
#include "scenes/scenery_layout.h"
#include "scenes/scenery_palette.h"
#include "scenes/scenery_random.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace scenes {

struct LevelData;

// Render layers of scenery, farthest seen first (view distances by device memory).
enum SceneryLayer : int {
  kLayerLandmark = 16,  // buildings, hills
  kLayerTree = 17,
  kLayerStreet = 18,    // lamps, signals, bridge rails
  kLayerProp = 19,      // cars, cones, rocks
  kLayerSmall = 20,     // grass, animals
};

// One side of one straight stretch of road: points are start + along * s + out * d.
struct RoadSide {
  glm::vec3 start{0.f};
  glm::vec3 along{0.f, 0.f, 1.f};
  glm::vec3 out{1.f, 0.f, 0.f};  // away from the road
  float begin = 0.f;             // of the straight, from start
  float end = 0.f;
  float halfWidth = 5.f;         // centre line to the road's edge
  std::size_t segment = 0;
  bool right = true;             // the bus's right side when driving the route

  glm::vec3 At(float s, float d) const { return start + along * s + out * (halfWidth + d); }
  // The footprint of a box `length` along the road and `depth` away from it.
  GroundBox Footprint(float s, float d, float length, float depth) const;
  // The heading of a piece facing the road.
  float FacingRoad() const;
};
std::vector<RoadSide> RoadSides(const LevelData& level);

class SceneryBuild {
 public:
  SceneryBuild(engine::GameObject& root, const LevelData& level, const SceneryPalette& palette);

  const LevelData& level;
  const SceneryPalette& palette;
  SceneryLayout layout;
  SceneryRandom random;
  float spacing = 1.f;  // 1 / density: how far apart repeated pieces stand

  // An empty group under the scenery root (or under `parent`).
  engine::GameObject& Group(const std::string& name, engine::GameObject* parent = nullptr);
  // A shape on a layer; `centre` is local to `parent`.
  engine::GameObject* Shape(engine::GameObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                            const glm::vec3& centre, const glm::vec3& size,
                            const std::shared_ptr<engine::Material>& paint, int layer, float yaw = 0.f);
  // A piece's own root at a place and heading, on a layer.
  engine::GameObject& Piece(engine::GameObject& parent, const std::string& name, const glm::vec3& at, float yaw,
                            int layer);
  // A number for the next piece's name.
  int Next() { return counter_++; }

  // A tree: trunk and crown, pine or leafy.
  void Tree(engine::GameObject& parent, const glm::vec3& at, float height, bool pine);
  // A slim birch: a white trunk and a tall narrow crown.
  void Birch(engine::GameObject& parent, const glm::vec3& at, float height);
  // A bush of one or two rounded clumps about `size` across.
  void Bush(engine::GameObject& parent, const glm::vec3& at, float size);

 private:
  engine::GameObject& root_;
  int counter_ = 0;
};

void BuildCityScenery(SceneryBuild& build);
void BuildOffRoadScenery(SceneryBuild& build);

}  // namespace scenes
