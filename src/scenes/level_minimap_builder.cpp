/*
 * Builds the level map's HUD objects once and gives the Minimap component a callback,
 * `roadInPlay`, that supplies the roads and stops to show. The callback finds the active
 * LevelPlan, copies it into a MinimapRoad and hands out that copy for as long as the plan stays
 * active and enabled. When the plan goes, it searches again at intervals and returns null until it
 * finds one.
 */
#include "scenes/level_minimap_builder.h"

#include "level/minimap.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_plan.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

using kit::Place;

constexpr float kMapSize = 270.f;
constexpr glm::vec4 kMapBacking{0.03f, 0.05f, 0.08f, 0.7f};
constexpr glm::vec4 kRouteColour{1.f, 0.8f, 0.15f, 0.95f};
constexpr glm::vec4 kBusColour{1.f, 1.f, 1.f, 1.f};
// Pick-up, fuel, drop-off.
constexpr glm::vec4 kStopColours[] = {{0.3f, 0.9f, 0.4f, 1.f}, {1.f, 0.55f, 0.1f, 1.f}, {0.35f, 0.65f, 1.f, 1.f}};

// The two enums are matched by name, so neither depends on the other's order or numeric values. A
// new kind of stop needs a case here, or it falls through to the pick-up.
game::NextStopPointer::StopKind KindOf(LevelPlan::StopKind kind) {
  switch (kind) {
    case LevelPlan::StopKind::Pickup: return game::NextStopPointer::StopKind::Pickup;
    case LevelPlan::StopKind::Fuel: return game::NextStopPointer::StopKind::Fuel;
    case LevelPlan::StopKind::Dropoff: return game::NextStopPointer::StopKind::Dropoff;
  }
  return game::NextStopPointer::StopKind::Pickup;
}

// `line` and `lineDistances` are filled in step, so the same index in both belongs to one sample
// of the centre line. `id` is stored as given; the caller has to pass a fresh one for each copy.
game::MinimapRoad RoadOf(const LevelPlan& plan, std::uint64_t id) {
  game::MinimapRoad road;
  road.id = id;
  road.width = plan.roadWidth;
  for (const LevelRoute::Sample& s : plan.centreLine) {
    road.line.push_back(s.position);
    road.lineDistances.push_back(s.distance);
  }
  for (const LevelPlan::Stop& stop : plan.stops)
    road.stops.push_back({KindOf(stop.kind), stop.zone, stop.bounds.center, stop.distance});
  return road;
}

// A marker hangs from the map's bottom-left corner by its centre, so its
// offset is its place on the map.
Place Marker(float size) { return {kit::kBottomLeft, kit::kCentre, {0.f, 0.f}, {size, size}}; }

}  // namespace

game::Minimap& BuildMinimap(engine::GameObject& parent) {
  engine::GameObject* holder = kit::Build(parent, kit::PanelDef{.name = "Minimap"});
  auto* map = holder->AddComponent<game::Minimap>();
  engine::GameObject& frame =
      kit::Build(*holder, kit::ImageDef{.name = "minimap",
                                        .place = Place::At(kit::kTopLeft, {40.f, -290.f}, {kMapSize, kMapSize}),
                                        .color = kMapBacking,
                                        .sprite = "panel",
                                        .active = false})
          ->gameObject();
  map->panel = &frame;
  map->roads = kit::Build(frame, kit::ImageDef{.name = "minimapRoads"});
  // `k` also indexes `kStopColours`, so `stopMarkers` must not hold more entries than there are
  // colours.
  for (std::size_t k = 0; k < map->stopMarkers.size(); ++k)
    map->stopMarkers[k] = kit::Build(frame, kit::ImageDef{.name = "minimapStop " + std::to_string(k),
                                                          .place = Marker(22.f),
                                                          .color = kStopColours[k],
                                                          .sprite = "dot",
                                                          .active = false});
  engine::GameObject* route = kit::Build(frame, kit::PanelDef{.name = "minimapRoute"});
  // The dots are made up front and start hidden, so there are at most `kRouteDots` of them to lay
  // along the route.
  for (int i = 0; i < game::Minimap::kRouteDots; ++i)
    map->routeDots.push_back(&kit::Build(*route, kit::ImageDef{.name = "minimapRouteDot",
                                                               .place = Marker(7.f),
                                                               .color = kRouteColour,
                                                               .sprite = "dot",
                                                               .active = false})
                                  ->gameObject());
  map->busMarker = &kit::Build(frame, kit::ImageDef{.name = "minimapBus",
                                                    .place = Marker(30.f),
                                                    .color = kBusColour,
                                                    .sprite = "pointer"})
                        ->gameObject();

  // The plan of the level in play, turned into the map's terms when the level changes.
  struct Cache {
    engine::Ref<LevelPlan> plan;
    game::MinimapRoad road;
    // Counts the copies made and serves as the road's id: the first plan gets 1, the next 2. The
    // returned address stays the same between levels, so the id is what tells them apart.
    std::uint64_t reads = 0;
    int framesToLook = 0;  // the search over the scenes is dear: not every frame while none is in play
  };
  // Held by the callback, so it lives on after this function returns, and the pointer handed out
  // stays valid as long as the callback does.
  auto cache = std::make_shared<Cache>();
  map->roadInPlay = [cache]() -> const game::MinimapRoad* {
    LevelPlan* plan = cache->plan.get();
    if (!plan || !plan->isActiveAndEnabled()) {
      // Starting from 0, the first call searches at once. After a miss the count is 30, so the
      // next 29 calls return null and the 30th searches again.
      if (--cache->framesToLook > 0) return nullptr;
      // Set before the search, so it also holds after a hit: once that plan ends, 29 calls return
      // null before the next one is looked for.
      cache->framesToLook = 30;
      plan = LevelPlan::Active();
      if (!plan) return nullptr;
      cache->plan = plan;
      cache->road = RoadOf(*plan, ++cache->reads);
    }
    return &cache->road;
  };
  return *map;
}

}  // namespace scenes
