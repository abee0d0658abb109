/*
 * Walks the road's straights and places a pair of scenery pieces every few metres, one on each
 * side, choosing and sizing each from a hash instead of a random generator. The segment index and
 * a running piece number feed that hash, so the same level data gives the same scenery. Places too
 * near the road or a stop are skipped before anything is created.
 */
#include "scenes/level_dressing_builder.h"

#include "platform/core/game_object.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace scenes {

namespace {

constexpr float kSpacing = 24.f;    // m between two pieces along a side
constexpr float kSetBack = 9.f;     // m from the kerb to a piece's centre
constexpr float kStopClear = 18.f;  // m kept free round a stop's shelter

// A fixed pseudo-random value in 0..1 for a piece, so the look repeats.
float Jitter(std::size_t a, std::size_t b) {
  const std::uint32_t h = static_cast<std::uint32_t>(a * 73856093u) ^ static_cast<std::uint32_t>(b * 19349663u);
  // The shift keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  // Jitter(0, 0) is 0.
  return static_cast<float>((h * 2654435761u) >> 8) / static_cast<float>(1u << 24);
}

bool NearAStop(const LevelData& data, const glm::vec3& p) {
  auto near = [&](const glm::vec3& q) { return glm::length(glm::vec2(p.x - q.x, p.z - q.z)) < kStopClear; };
  return near(data.pickup.shelter.position) || near(data.dropoff.shelter.position) ||
         (data.fuel && near(data.fuel->pump.position));
}

void Piece(engine::GameObject& dressing, const LevelData& data, const LevelPalette& palette, const glm::vec3& at,
           std::size_t key, std::size_t n) {
  const std::string name = std::to_string(n);
  const float j = Jitter(key, n);
  if (data.mode == 0) {
    // From 8 m up to just under 30 m; the centre is lifted by half of it to put the base at road
    // height.
    const float h = 8.f + 22.f * j;
    AddShape(dressing, "Block " + name, engine::PrimitiveMesh::Box, at + glm::vec3(0.f, h * 0.5f, 0.f),
             {12.f, h, 14.f}, palette.block[n % 3]);
    return;
  }
  if (j < 0.2f) {
    AddShape(dressing, "Rock " + name, engine::PrimitiveMesh::Sphere, at + glm::vec3(0.f, 0.6f, 0.f), {2.4f, 1.4f, 2.f},
             palette.rock);
    return;
  }
  // The same value picked the kind, so trees start at j = 0.2 and are 4.8 m to just under 8 m.
  const float h = 4.f + 4.f * j;
  AddShape(dressing, "Trunk " + name, engine::PrimitiveMesh::Cylinder, at + glm::vec3(0.f, h * 0.25f, 0.f),
           {0.5f, h * 0.25f, 0.5f}, palette.trunk);
  AddShape(dressing, "Leaves " + name, engine::PrimitiveMesh::Cone, at + glm::vec3(0.f, h * 0.5f, 0.f),
           {3.5f, h * 0.8f, 3.5f}, palette.leaves);
}

}  // namespace

void BuildLevelDressing(engine::GameObject& level, const LevelData& data, const LevelPalette& palette) {
  engine::GameObject& dressing = *engine::GameObject::Create("Dressing", &level);
  const LevelRoute& route = data.route;
  std::size_t n = 0;
  for (std::size_t i = 0; i < route.SegmentCount(); ++i) {
    const glm::vec3 d = route.Direction(i);
    const glm::vec3 side(d.z, 0.f, -d.x);
    const glm::vec3 start(route.corners[i].x, 0.f, route.corners[i].y);
    const float a = route.StraightBegin(i) + 6.f;
    const float b = route.StraightEnd(i) - 6.f;
    // A straight running from 0 to 60 m gets pairs at 6, 30 and 54 m; one shorter than 12 m gets
    // none.
    for (float s = a; s <= b; s += kSpacing)
      for (float sideSign : {-1.f, 1.f}) {
        const float back = route.width * 0.5f + kSetBack + 4.f * Jitter(i, n);
        const glm::vec3 at = start + d * s + side * (sideSign * back);
        // Pieces that would stand on the road (by a turn) or by a stop are left out.
        if (route.OnRoad(at, -6.f) || NearAStop(data, at)) continue;
        // The number goes up just for pieces that are built, so moving a stop can change the look
        // of the pieces after it.
        Piece(dressing, data, palette, at, i, n++);
      }
  }
}

}  // namespace scenes
