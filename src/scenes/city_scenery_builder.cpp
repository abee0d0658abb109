// City scenery along every straight, each side, from the kerb outwards:
// the pavement (0.6 to 4.6 m), lamps and trees on it, a lane of parked cars
// (4.6 to 7.6 m), then the buildings from 8 m back. Zebra crossings lie
// across the road just after each turn (the traffic puts its lights there).
// The skyline grows taller with the level.

#include "platform/core/game_object.h"
#include "platform/media/light.h"
#include "scenes/level_data.h"
#include "scenes/scenery_build.h"
#include "scenes/zebra_crossings.h"

#include <algorithm>
#include <string>

namespace scenes {

namespace {

using engine::PrimitiveMesh;

constexpr float kPavementFrom = 0.6f;  // m from the road's edge (the kerb's outside)
constexpr float kPavementWidth = 4.f;
constexpr float kPavementHeight = 0.1f;
constexpr float kLampOut = 1.1f;       // on the pavement, by the kerb
constexpr float kTreeOut = 3.3f;
constexpr float kCarOut = 6.1f;        // centre of the parking lane
constexpr float kBuildingOut = 8.f;    // building fronts
constexpr float kPavementMargin = 0.5f;
constexpr glm::vec4 kLampLight{1.f, 0.85f, 0.6f, 1.f};  // warm sodium-white

void Pavements(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Pavements");
  for (const RoadSide& side : sides) {
    const float length = side.end - side.begin;
    if (length < 1.f) continue;
    const glm::vec3 centre = side.At((side.begin + side.end) * 0.5f, kPavementFrom + kPavementWidth * 0.5f);
    // Works only because straights run parallel to x or z: the absolute directions turn length and
    // width into box sizes without a rotation. A 50 m side along z gives x = 4 and z = 50.
    const glm::vec3 size = glm::abs(side.along) * length + glm::abs(side.out) * kPavementWidth;
    b.Shape(group, "Pavement " + std::to_string(b.Next()), PrimitiveMesh::Box,
            centre + glm::vec3(0.f, kPavementHeight * 0.5f, 0.f), {size.x, kPavementHeight, size.z}, b.palette.pavement,
            0);
  }
}

void Building(SceneryBuild& b, engine::GameObject& group, const RoadSide& side, float s, float frontage, float depth) {
  const int index = b.level.index;
  float height = b.random.Range(7.f, 16.f + 2.5f * static_cast<float>(index));
  if (b.random.Chance(0.08f + 0.015f * static_cast<float>(index))) height = b.random.Range(32.f, 50.f + 4.f * static_cast<float>(index));
  const auto& facade = b.palette.buildings[static_cast<std::size_t>(b.random.Pick(static_cast<int>(b.palette.buildings.size())))];
  const std::string n = std::to_string(b.Next());
  // Turned to face the road: its x runs along the road, +z points at it.
  const float yaw = side.FacingRoad();
  const glm::vec3 centre = side.At(s, kBuildingOut + depth * 0.5f);
  b.Shape(group, "Building " + n, PrimitiveMesh::Box, centre + glm::vec3(0.f, height * 0.5f, 0.f),
          {frontage, height, depth}, facade, kLayerLandmark, yaw);
  if (height > 14.f)
    b.Shape(group, "Roof " + n, PrimitiveMesh::Box, centre + glm::vec3(0.f, height + 0.3f, 0.f),
            {frontage * 0.96f, 0.6f, depth * 0.96f}, b.palette.roofTop, kLayerLandmark, yaw);
  // The windows are in the facade's texture, storey by storey. The draw is
  // still taken, so the pieces after it keep their places in every level.
  b.random.Chance(0.6f);
}

void Buildings(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Buildings");
  for (const RoadSide& side : sides) {
    float s = side.begin + 2.f;
    while (s < side.end - 8.f) {
      // The clamp keeps 2 m free at the end of the side. With 9 m left, at most 7 m of frontage
      // fits, which is under the 8 m minimum and ends this side.
      const float frontage = std::min(b.random.Range(12.f, 22.f), side.end - 2.f - s);
      const float depth = b.random.Range(10.f, 18.f);
      const GroundBox fp = side.Footprint(s + frontage * 0.5f, kBuildingOut + depth * 0.5f, frontage, depth);
      if (frontage < 8.f) break;
      // Refused ground is not the end of the side: the walk moves on 5 m and draws a new size
      // there.
      if (!b.layout.Take(fp)) {
        s += 5.f;
        continue;
      }
      Building(b, group, side, s + frontage * 0.5f, frontage, depth);
      s += frontage + b.random.Range(2.f, 5.f) * b.spacing;
    }
  }
}

// Lamps, with trees between them, on the pavement; a tree is left out now and then.
void StreetLamps(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& lamps = b.Group("StreetLamps");
  engine::GameObject& trees = b.Group("StreetTrees");
  const float step = 56.f * b.spacing;
  for (const RoadSide& side : sides) {
    for (float s = side.begin + (side.right ? 8.f : 8.f + step * 0.5f); s < side.end - 4.f; s += step) {
      if (b.layout.Take(side.Footprint(s, kLampOut, 0.6f, 0.6f), kPavementMargin)) {
        engine::GameObject& lamp = b.Piece(lamps, "StreetLamp " + std::to_string(b.Next()), side.At(s, kLampOut),
                                           side.FacingRoad(), kLayerStreet);
        b.Shape(lamp, "Post", PrimitiveMesh::Cylinder, {0.f, 3.f, 0.f}, {0.2f, 3.f, 0.2f}, b.palette.lampPost,
                kLayerStreet);
        b.Shape(lamp, "Lamp", PrimitiveMesh::Box, {0.f, 5.9f, 0.9f}, {0.35f, 0.2f, 2.f}, b.palette.lampHead,
                kLayerStreet);
        // Its light on the pavement and the road, seen once the sky is dark.
        engine::GameObject& glow = b.Piece(lamp, "LampLight", {0.f, 5.6f, 1.6f}, 0.f, kLayerStreet);
        auto* light = glow.AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->color = kLampLight;
        light->intensity = 2.5f;
        light->range = 16.f;
      }
      const float t = s + step * 0.5f;
      if (t < side.end - 4.f && b.random.Chance(0.8f) &&
          b.layout.Take(side.Footprint(t, kTreeOut, 3.f, 2.6f), kPavementMargin))
        b.Tree(trees, side.At(t, kTreeOut), b.random.Range(5.f, 7.5f), false);
    }
  }
}

void ParkedCars(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("ParkedCars");
  const float step = 90.f * b.spacing;
  for (const RoadSide& side : sides) {
    for (float s = side.begin + b.random.Range(10.f, 30.f); s < side.end - 10.f; s += step) {
      if (!b.random.Chance(0.55f)) continue;
      const int count = 1 + b.random.Pick(3);
      for (int c = 0; c < count; ++c) {
        const float at = s + 6.f * static_cast<float>(c);
        // Skips just this car, so one blocked place does not drop the rest of the row. Cars stand
        // 6 m apart with a footprint 4.6 m long.
        if (at > side.end - 4.f || !b.layout.Take(side.Footprint(at, kCarOut, 4.6f, 2.2f), kPavementMargin)) continue;
        // Half the cars are turned round, so a row faces both ways.
        const float yaw = DirectionHeading(side.along) + (b.random.Chance(0.5f) ? 180.f : 0.f);
        engine::GameObject& car =
            b.Piece(group, "ParkedCar " + std::to_string(b.Next()), side.At(at, kCarOut), yaw, kLayerProp);
        const auto& paint = b.palette.cars[static_cast<std::size_t>(b.random.Pick(static_cast<int>(b.palette.cars.size())))];
        b.Shape(car, "Body", PrimitiveMesh::Box, {0.f, 0.6f, 0.f}, {1.8f, 0.8f, 4.2f}, paint, kLayerProp);
        b.Shape(car, "Cabin", PrimitiveMesh::Box, {0.f, 1.3f, -0.2f}, {1.6f, 0.6f, 2.2f}, b.palette.carGlass, kLayerProp);
      }
    }
  }
}

// A barrier with cones round it on the pavement, a few per level.
void Roadworks(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Roadworks");
  // Integer division: two sites for indices 0 to 2, three for 3 to 5.
  const int wanted = 2 + b.level.index / 3;
  int placed = 0;
  // Six tries per wanted site bound the search, so a crowded level may get fewer. The empty check
  // keeps Pick from being asked to choose among no sides.
  for (int attempt = 0; attempt < wanted * 6 && placed < wanted && !sides.empty(); ++attempt) {
    const RoadSide& side = sides[static_cast<std::size_t>(b.random.Pick(static_cast<int>(sides.size())))];
    // At 30 m or more, the 10 m kept free at each end still leaves a valid range to draw from. A
    // side that is too short uses up a try.
    if (side.end - side.begin < 30.f) continue;
    const float s = b.random.Range(side.begin + 10.f, side.end - 10.f);
    if (!b.layout.Take(side.Footprint(s, 2.6f, 5.f, 2.4f), kPavementMargin)) continue;
    engine::GameObject& works = b.Piece(group, "Roadworks " + std::to_string(b.Next()), side.At(s, 2.6f),
                                        side.FacingRoad(), kLayerProp);
    b.Shape(works, "RoadworksBarrier", PrimitiveMesh::Box, {0.f, 0.6f, 0.f}, {3.f, 0.9f, 0.15f}, b.palette.barrier, kLayerProp);
    for (float x : {-2.f, 0.f, 2.f})
      b.Shape(works, "Cone", PrimitiveMesh::Cone, {x, 0.35f + kPavementHeight, 0.9f}, {0.4f, 0.7f, 0.4f},
              b.palette.cone, kLayerProp);
    ++placed;
  }
}

// A zebra crossing across the road where the straight after each turn
// begins: stripes along the road, side by side across it. The traffic's
// lights stand at them.
void Crossings(SceneryBuild& b) {
  engine::GameObject& crossings = b.Group("Crossings");
  const LevelRoute& route = b.level.route;
  const float half = route.width * 0.5f;
  for (const ZebraCrossing& c : ZebraCrossings(b.level, b.layout)) {
    const glm::vec3 d2 = route.Direction(c.turn);
    const glm::vec3 across(d2.z, 0.f, -d2.x);
    engine::GameObject& zebra = b.Group("Crossing " + std::to_string(b.Next()), &crossings);
    for (float x = -half + 1.f; x <= half - 1.f; x += 1.2f) {
      const glm::vec3 stripe = c.centre + across * x + glm::vec3(0.f, 0.012f, 0.f);
      const glm::vec3 size = glm::abs(d2) * 3.f + glm::abs(across) * 0.55f;
      b.Shape(zebra, "Stripe", PrimitiveMesh::Box, stripe, {size.x, 0.01f, size.z}, b.palette.crossing, 0);
    }
  }
}

}  // namespace

void BuildCityScenery(SceneryBuild& b) {
  const std::vector<RoadSide> sides = RoadSides(b.level);
  Pavements(b, sides);
  Crossings(b);
  StreetLamps(b, sides);
  ParkedCars(b, sides);
  Roadworks(b, sides);
  Buildings(b, sides);
}

}  // namespace scenes
