// OffRoad scenery: rivers first (the water and its banks run out from the
// crossing at right angles to the road until they near another road or a
// stop, and end in a pond; a bridge carries the road over), a few herds of
// animals standing in the fields, then the meadows that rise and fall along
// both sides of the track (mounds whose height swells and sinks along the
// way, some with a bush or a tree on top), hills far out, woods, and along
// the road a mix of pines, leafy trees and birches, bushes, rocks, flowers,
// reeds and grass.

#include "platform/core/game_object.h"
#include "render/animated_uvs.h"
#include "scenes/level_data.h"
#include "scenes/scenery_build.h"

#include <cmath>
#include <optional>
#include <string>

namespace scenes {

namespace {

using engine::PrimitiveMesh;

constexpr float kRiverStretch = 20.f;  // m of river per piece
constexpr float kRiverReach = 260.f;   // m at most each way from the road
constexpr float kBankWidth = 1.6f;
constexpr float kWaterTop = -0.02f;    // below the road's top (0), above the ground (-0.05)

// The water's texture drifts, so the river runs and a pond ripples (at `pace` of the river's drift).
void Flowing(engine::GameObject& water, float pace = 1.f) {
  auto* drift = water.AddComponent<game::AnimatedUVs>();
  drift->speedx = 0.02f * pace;
  drift->speedY = 0.06f * pace;
}

// Sideways wander of a river at a distance from the road; none near the bridge.
float Wander(float t, float phase) {
  const float a = std::abs(t);
  if (a < 30.f) return 0.f;
  return 5.f * std::sin((a - 30.f) / 45.f + phase) - 5.f * std::sin(phase);
}

void Bridge(SceneryBuild& b, engine::GameObject& river, const glm::vec3& crossing, const glm::vec3& d, float width) {
  const float half = b.level.route.width * 0.5f;
  const float span = width + 6.f;
  engine::GameObject& bridge = b.Piece(river, "Bridge", crossing, DirectionHeading(d), kLayerStreet);
  // In the bridge's own space the road runs along +z; the rails stand just outside the kerbs.
  for (float side : {-1.f, 1.f}) {
    b.Shape(bridge, "Edge", PrimitiveMesh::Box, {side * (half + 1.2f), 0.15f, 0.f}, {1.2f, 0.3f, span},
            b.palette.bridgeDeck, kLayerStreet);
    b.Shape(bridge, "Rail", PrimitiveMesh::Box, {side * (half + 0.75f), 1.15f, 0.f}, {0.15f, 0.15f, span},
            b.palette.bridgeRail, kLayerStreet);
    for (float z : {-span * 0.25f, span * 0.25f})
      b.Shape(bridge, "RailPost", PrimitiveMesh::Box, {side * (half + 0.75f), 0.9f, z}, {0.18f, 0.5f, 0.18f},
              b.palette.bridgeRail, kLayerStreet);
    for (float z : {-span * 0.5f, span * 0.5f})
      b.Shape(bridge, "Abutment", PrimitiveMesh::Box, {side * (half + 1.2f), 0.7f, z}, {1.3f, 1.4f, 1.3f},
              b.palette.bank, kLayerStreet);
  }
}

void River(SceneryBuild& b, engine::GameObject& group, const LevelRiver& spec, int number) {
  const LevelRoute& route = b.level.route;
  const glm::vec3 crossing(spec.crossing.x, 0.f, spec.crossing.y);
  std::optional<std::size_t> segment;
  for (std::size_t i = 0; i < route.SegmentCount() && !segment; ++i)
    if (route.FootprintOnStraight(i, crossing, {0.f, 0.f})) segment = i;
  if (!segment) return;  // the level check has made sure there is one
  const glm::vec3 d = route.Direction(*segment);
  const glm::vec3 flow(d.z, 0.f, -d.x);  // the river runs across the road
  const float half = route.width * 0.5f;
  const float phase = b.random.Range(0.f, 6.28f);
  engine::GameObject& river = b.Group("River " + std::to_string(number), &group);
  // Lengthwise (along the flow) and sideways (along the road) sizes of one stretch as a world box.
  auto box = [&](const glm::vec3& centre, float length, float across) {
    const glm::vec3 h = glm::abs(flow) * (length * 0.5f) + glm::abs(d) * (across * 0.5f);
    return GroundBox::Around(centre, {h.x, h.z});
  };
  auto stretch = [&](const glm::vec3& centre, float length) {
    const glm::vec3 water = glm::abs(flow) * length + glm::abs(d) * spec.width;
    Flowing(*b.Shape(river, "Water", PrimitiveMesh::Box, centre + glm::vec3(0.f, kWaterTop - 0.01f, 0.f),
                     {water.x, 0.02f, water.z}, b.palette.water, 0));
    // The banks: one strip under the water, showing on both sides of it.
    const glm::vec3 banks = glm::abs(flow) * length + glm::abs(d) * (spec.width + 2.f * kBankWidth);
    b.Shape(river, "Banks", PrimitiveMesh::Box, centre + glm::vec3(0.f, kWaterTop - 0.02f, 0.f),
            {banks.x, 0.02f, banks.z}, b.palette.bank, 0);
    b.layout.AddWater(box(centre, length, spec.width + 2.f * kBankWidth + 2.f));
  };
  // Under the road and the bridge.
  stretch(crossing, route.width + 2.f);
  for (float way : {-1.f, 1.f}) {
    glm::vec3 last = crossing;
    for (float t = half + 1.f; t < kRiverReach; t += kRiverStretch) {
      const float mid = t + kRiverStretch * 0.5f;
      const glm::vec3 centre = crossing + flow * (way * mid) + d * Wander(mid, phase);
      const GroundBox footprint = box(centre, kRiverStretch, spec.width + 2.f * kBankWidth);
      if (b.layout.OnRoad(footprint, 10.f, segment) || b.layout.NearStops(footprint)) break;
      stretch(centre, kRiverStretch);
      last = centre + flow * (way * kRiverStretch * 0.5f);
    }
    // A pond where the river ends.
    if (glm::length(last - crossing) > half + 2.f) {
      const float pond = spec.width * 2.2f;
      const GroundBox footprint = GroundBox::Around(last, glm::vec2(pond * 0.5f));
      if (!b.layout.OnRoad(footprint, 8.f, segment) && !b.layout.NearStops(footprint)) {
        Flowing(*b.Shape(river, "Pond", PrimitiveMesh::Cylinder, last + glm::vec3(0.f, kWaterTop, 0.f),
                         {pond, 0.01f, pond}, b.palette.water, 0), 0.3f);
        b.layout.AddWater(footprint.Grown(1.f));
      }
    }
  }
  Bridge(b, river, crossing, d, spec.width);
}

void Hills(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Hills");
  for (const RoadSide& side : sides) {
    for (float s = side.begin + b.random.Range(0.f, 60.f); s < side.end; s += 130.f * b.spacing) {
      const float width = b.random.Range(50.f, 110.f);
      const float height = b.random.Range(12.f, 30.f + 2.f * static_cast<float>(b.level.index));
      const float out = b.random.Range(60.f, 110.f) + width * 0.5f;
      // Turned up to 45 degrees, a hill reaches out to its diagonal.
      const float reach = width * 1.42f;
      const GroundBox fp = side.Footprint(s, out, reach, reach);
      if (!b.layout.Take(fp, 12.f)) continue;
      b.Shape(group, "Hill " + std::to_string(b.Next()), PrimitiveMesh::Sphere,
              side.At(s, out) + glm::vec3(0.f, -height * 0.35f, 0.f), {width, height * 2.f, width * b.random.Range(0.7f, 1.f)},
              b.palette.hill, kLayerLandmark, b.random.Range(0.f, 90.f));
    }
  }
}

// The ground beside the track: two rows of mounds, low ones by the fence
// and broad ones further out, their height following a slow swell along
// the way so the land rises and falls as the bus drives on.
struct MoundRow {
  float step;                // m along the road between mounds
  float lengthMin, lengthMax;
  float acrossMin, acrossMax;
  float lowest, swell;       // m of height at the trough, m more at the crest
  float nearEdge;            // m from the road's edge to the mound's near side
  bool crest;                // a tree or a bush on top now and then
};
constexpr MoundRow kMoundRows[] = {
    {24.f, 16.f, 28.f, 10.f, 18.f, 2.5f, 6.f, 2.5f, true},
    {38.f, 30.f, 50.f, 20.f, 32.f, 4.f, 9.f, 18.f, false},
};

void Meadows(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Meadows");
  for (const MoundRow& row : kMoundRows) {
    const float step = row.step * b.spacing;
    for (const RoadSide& side : sides) {
      const float phase = b.random.Range(0.f, 6.28f);
      for (float s = side.begin + b.random.Range(0.f, step); s < side.end - 6.f; s += step) {
        const float length = b.random.Range(row.lengthMin, row.lengthMax);
        const float across = b.random.Range(row.acrossMin, row.acrossMax);
        const float swell = 0.5f + 0.5f * std::sin(s / 37.f + phase);
        const float height = (row.lowest + row.swell * swell) * b.random.Range(0.75f, 1.1f);
        const float out = row.nearEdge + across * 0.5f;
        // Mounds may run into each other and have trees and rocks on their
        // slopes, so they keep off what must stay clear without taking ground.
        const GroundBox fp = side.Footprint(s, out, length, across);
        if (!b.layout.Free(fp, 1.f)) continue;
        // A squashed sphere sunk into the ground: its top stands 0.6 of `height` up.
        const glm::vec3 at = side.At(s, out);
        const glm::vec3 centre = at + glm::vec3(0.f, -height * 0.4f, 0.f);
        const auto& paint =
            b.palette.meadows[static_cast<std::size_t>(b.random.Pick(static_cast<int>(b.palette.meadows.size())))];
        b.Shape(group, "Meadow " + std::to_string(b.Next()), PrimitiveMesh::Sphere, centre,
                {across, height * 2.f, length}, paint, kLayerLandmark, DirectionHeading(side.along));
        if (!row.crest) continue;
        const float crest = height * 0.6f;
        const float roll = b.random.Value();
        if (roll < 0.2f)
          b.Tree(group, at + glm::vec3(0.f, crest - 0.3f, 0.f), b.random.Range(5.f, 9.f), b.random.Chance(0.5f));
        else if (roll < 0.4f)
          b.Bush(group, at + side.out * b.random.Range(-2.f, 2.f) + glm::vec3(0.f, crest - 0.6f, 0.f),
                 b.random.Range(1.2f, 2.2f));
      }
    }
  }
}

void Rock(SceneryBuild& b, engine::GameObject& group, const glm::vec3& at, float size) {
  b.Shape(group, "Rock " + std::to_string(b.Next()), PrimitiveMesh::Sphere, at + glm::vec3(0.f, size * 0.25f, 0.f),
          {size * b.random.Range(0.9f, 1.4f), size * b.random.Range(0.5f, 0.8f), size}, b.palette.rock, kLayerProp,
          b.random.Range(0.f, 180.f));
}

// Trees, bushes, rocks, flowers, reeds and grass on both sides: dense near
// the road, thinning out.
void Roadside(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& trees = b.Group("Trees");
  engine::GameObject& bushes = b.Group("Bushes");
  engine::GameObject& rocks = b.Group("Rocks");
  engine::GameObject& grass = b.Group("Grass");
  engine::GameObject& flowers = b.Group("Flowers");
  const float step = 12.f * b.spacing;
  for (const RoadSide& side : sides) {
    for (float s = side.begin + b.random.Range(0.f, step); s < side.end; s += step) {
      const float roll = b.random.Value();
      const float out = 3.f + 30.f * b.random.Value() * b.random.Value() + (roll < 0.46f ? 3.f : 0.f);
      const glm::vec3 at = side.At(s, out);
      if (roll < 0.46f) {
        const float height = b.random.Range(5.f, 11.f);
        const float crown = height * 0.45f;
        if (!b.layout.Take(GroundBox::Around(at, glm::vec2(crown * 0.5f)), 1.5f)) continue;
        const float kind = b.random.Value();
        if (kind < 0.25f)
          b.Birch(trees, at, height);
        else
          b.Tree(trees, at, height, kind < 0.65f);
      } else if (roll < 0.56f) {
        const float size = b.random.Range(1.f, 2.4f);
        if (b.layout.Take(GroundBox::Around(at, glm::vec2(size * 0.8f)), 1.f)) b.Bush(bushes, at, size);
      } else if (roll < 0.64f) {
        const glm::vec2 size(b.random.Range(1.5f, 3.f), b.random.Range(1.f, 2.5f));
        if (b.layout.Free(GroundBox::Around(at, size * 0.5f), 0.6f)) {
          const auto& paint =
              b.palette.flowers[static_cast<std::size_t>(b.random.Pick(static_cast<int>(b.palette.flowers.size())))];
          b.Shape(flowers, "Flowers " + std::to_string(b.Next()), PrimitiveMesh::Sphere, at + glm::vec3(0.f, 0.05f, 0.f),
                  {size.x * 0.5f, 0.2f, size.y * 0.5f}, paint, kLayerSmall, b.random.Range(0.f, 180.f));
        }
      } else if (roll < 0.7f) {
        if (b.layout.Free(GroundBox::Around(at, glm::vec2(0.8f)), 0.6f))
          b.Shape(grass, "Reeds " + std::to_string(b.Next()), PrimitiveMesh::Cone, at + glm::vec3(0.f, 0.45f, 0.f),
                  {0.5f, b.random.Range(0.7f, 1.1f), 0.5f}, b.palette.reeds, kLayerSmall);
      } else if (roll < 0.86f) {
        const float size = b.random.Range(1.f, 3.f);
        if (b.layout.Take(GroundBox::Around(at, glm::vec2(size * 0.75f)), 1.f)) Rock(b, rocks, at, size);
      } else {
        const glm::vec2 size(b.random.Range(2.f, 5.f), b.random.Range(1.5f, 4.f));
        if (b.layout.Free(GroundBox::Around(at, size * 0.5f), 0.6f))
          b.Shape(grass, "GrassPatch " + std::to_string(b.Next()), PrimitiveMesh::Cylinder,
                  at + glm::vec3(0.f, -0.02f, 0.f), {size.x, 0.03f, size.y}, b.palette.grass, kLayerSmall,
                  b.random.Range(0.f, 180.f));
      }
    }
  }
}

// Copses standing back in the fields.
void Woods(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Woods");
  const float step = 100.f * b.spacing;
  for (const RoadSide& side : sides) {
    for (float s = side.begin + b.random.Range(10.f, step); s < side.end; s += step) {
      if (!b.random.Chance(0.6f)) continue;
      const glm::vec3 centre = side.At(s, b.random.Range(22.f, 55.f));
      const int count = 3 + b.random.Pick(4);
      for (int i = 0; i < count; ++i) {
        const glm::vec3 at = centre + glm::vec3(b.random.Range(-9.f, 9.f), 0.f, b.random.Range(-9.f, 9.f));
        const float height = b.random.Range(7.f, 13.f);
        if (b.layout.Take(GroundBox::Around(at, glm::vec2(height * 0.22f)), 4.f))
          b.Tree(group, at, height, b.random.Chance(0.7f));
      }
    }
  }
}

enum class Animal { Cow, Sheep, Deer };

void AnimalBody(SceneryBuild& b, engine::GameObject& parent, Animal kind, const glm::vec3& at, float yaw) {
  static const char* const kNames[] = {"Cow", "Sheep", "Deer"};
  const int k = static_cast<int>(kind);
  engine::GameObject& animal = b.Piece(parent, std::string(kNames[k]) + " " + std::to_string(b.Next()), at, yaw,
                                       kLayerSmall);
  animal.tag = "Animal";
  const SceneryPalette& p = b.palette;
  // Body length, body height above the ground, leg height, per kind.
  const float length[] = {2.2f, 1.1f, 1.5f};
  const float bodyHeight[] = {0.9f, 0.6f, 0.7f};
  const float legs[] = {0.75f, 0.45f, 0.9f};
  const auto& coat = kind == Animal::Cow ? p.cowHide : kind == Animal::Sheep ? p.sheepWool : p.deerCoat;
  const float l = length[k];
  const float h = bodyHeight[k];
  const float y = legs[k] + h * 0.5f;
  b.Shape(animal, "Body", PrimitiveMesh::Box, {0.f, y, 0.f}, {l * 0.45f, h, l}, coat, kLayerSmall);
  b.Shape(animal, "Head", PrimitiveMesh::Box, {0.f, y + h * 0.4f, l * 0.6f}, {l * 0.22f, h * 0.6f, l * 0.3f},
          kind == Animal::Sheep ? p.dark : coat, kLayerSmall);
  if (kind == Animal::Cow)
    b.Shape(animal, "Patch", PrimitiveMesh::Box, {0.f, y + 0.05f, -0.2f}, {l * 0.46f, h * 0.6f, l * 0.35f}, p.cowPatch,
            kLayerSmall);
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      b.Shape(animal, "Leg", PrimitiveMesh::Box, {x * l * 0.15f, legs[k] * 0.5f, z * l * 0.38f},
              {0.14f, legs[k], 0.14f}, kind == Animal::Deer ? coat : p.dark, kLayerSmall);
}

void Herds(SceneryBuild& b, const std::vector<RoadSide>& sides) {
  engine::GameObject& group = b.Group("Animals");
  const int herds = 2 + static_cast<int>(b.level.route.SegmentCount()) / 2;
  int placed = 0;
  for (int attempt = 0; attempt < herds * 8 && placed < herds && !sides.empty(); ++attempt) {
    const RoadSide& side = sides[static_cast<std::size_t>(b.random.Pick(static_cast<int>(sides.size())))];
    if (side.end - side.begin < 40.f) continue;
    const glm::vec3 centre = side.At(b.random.Range(side.begin + 15.f, side.end - 15.f), b.random.Range(14.f, 40.f));
    const GroundBox field = GroundBox::Around(centre, glm::vec2(7.f));
    if (!b.layout.Take(field, 4.f)) continue;
    const Animal kind = static_cast<Animal>(b.random.Pick(3));
    const int count = kind == Animal::Deer ? 2 + b.random.Pick(2) : 3 + b.random.Pick(3);
    engine::GameObject& herd = b.Group("Herd " + std::to_string(placed), &group);
    for (int i = 0; i < count; ++i) {
      const glm::vec3 at = centre + glm::vec3(b.random.Range(-5.f, 5.f), 0.f, b.random.Range(-5.f, 5.f));
      AnimalBody(b, herd, kind, at, b.random.Range(0.f, 360.f));
    }
    ++placed;
  }
}

}  // namespace

void BuildOffRoadScenery(SceneryBuild& b) {
  const std::vector<RoadSide> sides = RoadSides(b.level);
  engine::GameObject& rivers = b.Group("Rivers");
  for (std::size_t i = 0; i < b.level.scenery.rivers.size(); ++i)
    River(b, rivers, b.level.scenery.rivers[i], static_cast<int>(i));
  Herds(b, sides);
  Meadows(b, sides);
  Hills(b, sides);
  Woods(b, sides);
  Roadside(b, sides);
}

}  // namespace scenes
