#include "scenes/level_road_builder.h"

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"
#include "scenes/kit/look.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace scenes {

namespace {

constexpr float kSurfaceDepth = 0.2f;  // the road's top is at y = 0
constexpr float kKerbThickness = 0.6f;
constexpr float kEndOverrun = 2.f;     // m of road past the first and last corner

float KerbHeight(int mode) { return mode == 0 ? 0.3f : 0.7f; }

glm::vec3 Ground(glm::vec2 p) { return {p.x, 0.f, p.y}; }

// A box spanning `from` to `to` along an axis direction, `across` wide.
void Kerb(engine::GameObject& road, const std::string& name, const glm::vec3& from, const glm::vec3& to, float height,
          const LevelPalette& palette) {
  const glm::vec3 lo = glm::min(from, to);
  const glm::vec3 hi = glm::max(from, to);
  glm::vec3 size = hi - lo;
  size.x = std::max(size.x, kKerbThickness);
  size.z = std::max(size.z, kKerbThickness);
  size.y = height;
  glm::vec3 centre = (lo + hi) * 0.5f;
  centre.y = height * 0.5f;
  AddSolidBox(road, name, centre, size, palette.kerb);
}

// The road's box, turned so that its own z runs along the way: its texture's
// lane lines run along v.
void Surface(engine::GameObject& road, const std::string& name, const glm::vec3& lo, const glm::vec3& hi, float drop,
             const glm::vec3& along, const std::shared_ptr<engine::Material>& paint) {
  glm::vec3 size(hi.x - lo.x, kSurfaceDepth, hi.z - lo.z);
  const glm::vec3 centre((lo.x + hi.x) * 0.5f, -kSurfaceDepth * 0.5f - drop, (lo.z + hi.z) * 0.5f);
  const bool alongX = std::abs(along.x) > std::abs(along.z);
  if (alongX) std::swap(size.x, size.z);
  engine::GameObject* surface = AddSolidBox(road, name, centre, size, paint);
  if (alongX) surface->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
}

// The road's paint without lane lines, for the pads over the bends.
std::shared_ptr<engine::Material> PlainRoad(const LevelPalette& palette) {
  return kit::Paint(palette.road->name + "Plain");
}

}  // namespace

engine::GameObject& BuildLevelRoad(engine::GameObject& level, const LevelData& data, const LevelPalette& palette) {
  const LevelRoute& route = data.route;
  engine::GameObject& road = *engine::GameObject::Create("Road", &level);
  const float half = route.width * 0.5f;
  const float kerbOffset = half + kKerbThickness * 0.5f;
  const float height = KerbHeight(data.mode);
  const std::size_t last = route.SegmentCount() - 1;
  const std::shared_ptr<engine::Material> padPaint = PlainRoad(palette);

  for (std::size_t i = 0; i <= last; ++i) {
    const std::string n = std::to_string(i);
    const glm::vec3 d = route.Direction(i);
    const glm::vec3 side(d.z, 0.f, -d.x);  // to the right of the way
    const glm::vec3 start = Ground(route.corners[i]);
    const engine::Bounds box = route.SegmentBox(i);
    Surface(road, "RoadSurface " + n, box.min(), box.max(), 0.f, d, palette.road);

    // The lane lines are painted in the road's texture.
    const float a = route.StraightBegin(i);
    const float b = route.StraightEnd(i);

    // Kerbs along the straight; the first and last run on past the route's ends.
    const float from = i == 0 ? -kEndOverrun : a;
    const float to = i == last ? route.SegmentLength(i) + kEndOverrun : b;
    for (float s : {-1.f, 1.f})
      Kerb(road, std::string(s < 0 ? "KerbLeft " : "KerbRight ") + n, start + d * from + side * (s * kerbOffset),
           start + d * to + side * (s * kerbOffset), height, palette);
  }

  // Each turn: a pad of road over the bend, kerbs round its outside.
  for (std::size_t k = 1; k <= last; ++k) {
    const std::string n = std::to_string(k);
    const glm::vec3 corner = Ground(route.corners[k]);
    const glm::vec3 d1 = route.Direction(k - 1);
    const glm::vec3 d2 = route.Direction(k);
    const float r = route.turnRadius;
    const engine::Bounds pad = route.TurnPad(k);
    Surface(road, "TurnPad " + n, pad.min(), pad.max(), 0.01f, d1, padPaint);
    Kerb(road, "KerbTurnA " + n, corner - d1 * r - d2 * kerbOffset, corner + d1 * (half + kKerbThickness) - d2 * kerbOffset,
         height, palette);
    Kerb(road, "KerbTurnB " + n, corner + d1 * kerbOffset - d2 * (half + kKerbThickness), corner + d1 * kerbOffset + d2 * r,
         height, palette);
    // The inside of the bend is paved to its centre and closed there, far
    // enough out that the bus's box, grown as it turns, never touches.
    const float inner = half + kKerbThickness;
    const float cap = r + kKerbThickness * 0.5f;
    Kerb(road, "KerbInnerA " + n, corner - d1 * cap + d2 * inner, corner - d1 * cap + d2 * (r + kKerbThickness), height,
         palette);
    Kerb(road, "KerbInnerB " + n, corner - d1 * (r + kKerbThickness) + d2 * cap, corner - d1 * inner + d2 * cap, height,
         palette);
  }

  // Across both ends.
  const glm::vec3 d0 = route.Direction(0);
  const glm::vec3 s0(d0.z, 0.f, -d0.x);
  const glm::vec3 startEnd = Ground(route.corners.front()) - d0 * (kEndOverrun + kKerbThickness * 0.5f);
  Kerb(road, "KerbStart", startEnd - s0 * (half + kKerbThickness), startEnd + s0 * (half + kKerbThickness), height,
       palette);
  const glm::vec3 dn = route.Direction(last);
  const glm::vec3 sn(dn.z, 0.f, -dn.x);
  const glm::vec3 finish = Ground(route.corners.back()) + dn * (kEndOverrun + kKerbThickness * 0.5f);
  Kerb(road, "KerbEnd", finish - sn * (half + kKerbThickness), finish + sn * (half + kKerbThickness), height, palette);
  return road;
}

}  // namespace scenes
