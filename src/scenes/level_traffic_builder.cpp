/*
 * Prepares the traffic of each level without making any bodies yet. For a level that asks for
 * traffic, a "Traffic" object under its manager gets a red-light watcher and a director. The
 * director receives a setup, with the places on the road turned into distances along the centre
 * line, and three factory functions that build vehicles, pedestrians and lights on demand. The
 * materials are made once and shared by the factories of all levels, which keep them alive. The
 * level managers must already be in the game manager's lists, in the same order as the level data.
 */
#include "scenes/level_traffic_builder.h"

#include "level/driving_report.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/traffic/red_light_watcher.h"
#include "level/traffic/traffic_director.h"
#include "level/traffic/traffic_light.h"
#include "platform/core/game_object.h"
#include "platform/media/mesh_renderer.h"
#include "scenes/kit/look.h"
#include "scenes/kit/prop_kit.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/level_data.h"
#include "scenes/level_scene_builder.h"
#include "scenes/scenery_build.h"
#include "scenes/scenery_layout.h"
#include "scenes/zebra_crossings.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::PrimitiveMesh;
using Material = std::shared_ptr<engine::Material>;

// The materials of every traffic body of a scene, made once and shared.
struct TrafficLook {
  // Lists that Pick chooses from. They must not be empty, because Pick takes a remainder by their
  // size.
  std::vector<Material> paints, clothes, trousers, skins;
  Material glass, tyre, headlight, taillight, hair, pole, lampOff;
  std::array<Material, 3> lamps;  // red, amber, green

  // Returned as shared and const: the director's factories hold on to it after this builder has
  // finished, and none of them may change it for the others.
  static std::shared_ptr<const TrafficLook> Make() {
    auto l = std::make_shared<TrafficLook>();
    for (int i = 0; i < 6; ++i) l->paints.push_back(kit::Paint("CarPaint " + std::to_string(i)));
    for (int i = 0; i < 8; ++i) l->clothes.push_back(kit::Paint("Clothes " + std::to_string(i)));
    l->trousers = {kit::Paint("PersonTrousers"), kit::Paint("Trousers 1"), kit::Paint("Trousers 2")};
    l->skins = {kit::Paint("Person"), kit::Paint("Skin 1"), kit::Paint("Skin 2")};
    l->glass = kit::Paint("CarGlass");
    l->tyre = kit::Paint("BusTyre");
    l->headlight = kit::Paint("BusHeadlight");
    l->taillight = kit::Paint("BusTailLight");
    l->hair = kit::Paint("PersonHair");
    l->pole = kit::Paint("SignalBody");
    l->lampOff = kit::Paint("SignalLampOff");
    l->lamps = {kit::Paint("SignalRed"), kit::Paint("SignalAmber"), kit::Paint("SignalGreen")};
    return l;
  }
};

// Wraps any look number into the list: with six paints, look 8 gives entry 2. The cast to an
// unsigned type keeps the index in range for a negative number too.
template <class T>
const T& Pick(const std::vector<T>& from, int look) {
  return from[static_cast<std::size_t>(look) % from.size()];
}

engine::GameObject* Part(engine::GameObject& parent, const char* name, PrimitiveMesh mesh, glm::vec3 centre,
                         glm::vec3 size, const Material& material, int layer) {
  kit::ShapeDef def;
  def.name = name;
  def.mesh = mesh;
  def.centre = centre;
  def.size = size;
  def.material = material;
  engine::GameObject* o = kit::Build(parent, def);
  o->layer = layer;
  return o;
}

// Parts are few on purpose: each is drawn on its own, and a street holds many.
void Wheels(engine::GameObject& body, const TrafficLook& look, float halfTrack, float halfBase, float radius) {
  // The cylinder stands upright by default, so a quarter turn about z lays its axis across the
  // vehicle.
  const glm::quat onSide = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
  for (float x : {-halfTrack, halfTrack})
    for (float z : {-halfBase, halfBase}) {
      // Centring the wheel at its own radius makes it touch the ground at height 0 of the body.
      // The x and z sizes are the diameter, and 0.13 sets the width once the wheel is turned.
      engine::GameObject* tyre = Part(body, "Wheel", PrimitiveMesh::Cylinder, {x, radius, z},
                                      {radius * 2.f, 0.13f, radius * 2.f}, look.tyre, kLayerProp);
      tyre->transform().localRotation = onSide;
    }
}

// Head and tail lamps as one strip each across the front and the back.
void Lamps(engine::GameObject& body, const TrafficLook& look, float halfWidth, float height, float halfLength) {
  Part(body, "Headlights", PrimitiveMesh::Box, {0.f, height, halfLength}, {halfWidth * 1.7f, 0.14f, 0.05f},
       look.headlight, kLayerProp);
  Part(body, "TailLights", PrimitiveMesh::Box, {0.f, height, -halfLength}, {halfWidth * 1.7f, 0.14f, 0.05f},
       look.taillight, kLayerProp);
}

// The vehicle's origin is on the ground at mid-length, with +z as its front. The caller supplies
// the running number for the name, while the look number decides only the paint.
engine::GameObject* Vehicle(engine::GameObject& parent, const TrafficLook& look, game::TrafficVehicle::Kind kind,
                            int pick, int number) {
  const bool van = kind == game::TrafficVehicle::Kind::Van;
  engine::GameObject* v =
      engine::GameObject::Create((van ? "TrafficVan " : "TrafficCar ") + std::to_string(number), &parent);
  v->layer = kLayerProp;
  const Material& paint = Pick(look.paints, pick);
  if (van) {
    // Body and bonnet together reach from -2.6 to 2.6 along z, which is why the van's lamps sit at
    // 2.61, just proud of both ends. Change these lengths and the lamp position together.
    Part(*v, "Body", PrimitiveMesh::Box, {0.f, 1.3f, -0.4f}, {2.f, 1.9f, 4.4f}, paint, kLayerProp);
    Part(*v, "Bonnet", PrimitiveMesh::Box, {0.f, 0.8f, 2.2f}, {2.f, 0.9f, 0.8f}, paint, kLayerProp);
    Part(*v, "Windows", PrimitiveMesh::Box, {0.f, 1.75f, 1.2f}, {2.04f, 0.6f, 1.24f}, look.glass, kLayerProp);
    Wheels(*v, look, 0.92f, 1.8f, 0.38f);
    Lamps(*v, look, 1.f, 0.85f, 2.61f);
  } else {
    Part(*v, "Body", PrimitiveMesh::Box, {0.f, 0.65f, 0.f}, {1.8f, 0.7f, 4.2f}, paint, kLayerProp);
    Part(*v, "Cabin", PrimitiveMesh::Box, {0.f, 1.25f, -0.25f}, {1.6f, 0.55f, 2.2f}, paint, kLayerProp);
    // Slightly wider than the cabin, 1.64 against 1.6, so the glass shows 0.02 outside the paint
    // on each side instead of being buried in it.
    Part(*v, "Windows", PrimitiveMesh::Box, {0.f, 1.26f, -0.25f}, {1.64f, 0.4f, 2.06f}, look.glass, kLayerProp);
    Wheels(*v, look, 0.84f, 1.35f, 0.33f);
    Lamps(*v, look, 0.9f, 0.72f, 2.11f);
  }
  return v;
}

engine::GameObject* Pedestrian(engine::GameObject& parent, const TrafficLook& look, int pick, int number) {
  engine::GameObject* p = engine::GameObject::Create("Pedestrian " + std::to_string(number), &parent);
  p->layer = kLayerSmall;
  // Five heights from 0.92 to 1.08 for non-negative look numbers. The part heights below are
  // multiplied by it, so the figure stays joined up.
  const float tall = 0.92f + 0.04f * static_cast<float>(pick % 5);
  // Dividing the one look number by 7, 3 and 11 makes trousers, coat and skin change at different
  // rates, so they do not repeat in step. Look 13 gives height 1.04, trousers 1, clothes 4 and
  // skin 1.
  Part(*p, "Legs", PrimitiveMesh::Box, {0.f, 0.44f * tall, 0.f}, {0.34f, 0.88f * tall, 0.22f},
       Pick(look.trousers, pick / 7), kLayerSmall);
  Part(*p, "Coat", PrimitiveMesh::Box, {0.f, 1.18f * tall, 0.f}, {0.46f, 0.62f * tall, 0.27f},
       Pick(look.clothes, pick / 3), kLayerSmall);
  Part(*p, "Head", PrimitiveMesh::Sphere, {0.f, 1.62f * tall, 0.f}, {0.24f, 0.26f, 0.24f}, Pick(look.skins, pick / 11),
       kLayerSmall);
  Part(*p, "Hair", PrimitiveMesh::Sphere, {0.f, 1.7f * tall, -0.02f}, {0.25f, 0.14f, 0.25f}, look.hair, kLayerSmall);
  return p;
}

game::TrafficLight* Light(engine::GameObject& parent, const TrafficLook& look, const glm::vec3& at,
                          const glm::vec3& along, int number) {
  engine::GameObject* pole = engine::GameObject::Create("TrafficLight " + std::to_string(number), &parent);
  pole->layer = kLayerStreet;
  pole->transform().SetPosition(at);
  // Turns the pole's +z to the direction of the road: along (1, 0, 0) gives 90 degrees. Only x and
  // z count, so the pole stays upright on a slope.
  pole->transform().SetRotation(glm::angleAxis(std::atan2(along.x, along.z), glm::vec3(0.f, 1.f, 0.f)));
  Part(*pole, "Pole", PrimitiveMesh::Cylinder, {0.f, 2.f, 0.f}, {0.18f, 2.f, 0.18f}, look.pole, kLayerStreet);
  Part(*pole, "Housing", PrimitiveMesh::Box, {0.f, 4.6f, 0.f}, {0.5f, 1.3f, 0.5f}, look.pole, kLayerStreet);
  auto* light = pole->AddComponent<game::TrafficLight>();
  // The lit materials run red, amber, green, the same order in which the lamps are added below.
  // Keep both orders alike, or a lamp would light in the wrong colour.
  light->lit = look.lamps;
  light->off = look.lampOff;
  // One head facing the cars that come along the route, one the others.
  for (float face : {-1.f, 1.f})
    for (int i = 0; i < 3; ++i) {
      // The lamps hang at heights 5.0, 4.6 and 4.2, red on top. Entries 0 to 2 are on the -z side,
      // seen by cars driving along the route, and 3 to 5 on the +z side. At 0.26 they stand just
      // outside the housing, whose half depth is 0.25. All start with the unlit material.
      engine::GameObject* lamp = Part(*pole, "Light", PrimitiveMesh::Sphere,
                                      {0.f, 5.f - 0.4f * static_cast<float>(i), 0.26f * face}, {0.28f, 0.28f, 0.1f},
                                      look.lampOff, kLayerStreet);
      light->lamps.emplace_back(lamp->GetComponent<engine::MeshRenderer>());
    }
  return light;
}

// Translates the level's world positions into the road distances the director works with. The
// centre line has to be filled first, because every later distance is measured on it.
game::TrafficSetup SetupFor(const LevelData& level, const BusData& bus) {
  const LevelRoute& route = level.route;
  game::TrafficSetup s;
  for (const LevelRoute::Sample& p : route.CentreLine(2.f)) s.centreLine.push_back({p.position, p.distance, p.curvature});
  // Distances along the road, from the same samples the traffic drives on.
  const game::TrafficLane road(s.centreLine);
  auto distanceOf = [&road](const glm::vec3& point) { return road.LocateAnywhere(point).x; };
  s.roadWidth = route.width;
  s.vehicles = level.traffic.vehicles;
  // Pedestrians exist only in the city mode, as do the crossings and pavements gathered further
  // down.
  s.pedestrians = level.mode == 0 ? level.traffic.pedestrians : 0;
  // The seed comes from mode and index, so it is the same each time this level is set up.
  s.seed = level.scenery.SeedFor(level.mode, level.index);
  s.busSize = bus.size;
  // Turns a zone into a stretch of road. The larger horizontal extent is taken as the half length,
  // so the road may run along x or z: a zone at distance 100 with extents 6 and 2 covers 94 to
  // 106.
  auto stop = [&](const engine::Bounds& zone) {
    const float d = distanceOf(zone.center);
    const float half = std::max(zone.extents.x, zone.extents.z);
    s.stops.push_back({d - half, d + half});
  };
  stop(level.pickup.zone);
  stop(level.dropoff.zone);
  if (level.fuel) stop(level.fuel->zone);
  // Set only when the level has a railway crossing; otherwise the field keeps its default.
  if (level.cinematics && level.cinematics->crossing) s.railway = distanceOf(level.cinematics->crossing->at);
  if (level.mode == 0) {
    for (const ZebraCrossing& c : ZebraCrossings(level, SceneryLayout(level))) s.crossings.push_back(distanceOf(c.centre));
    for (std::size_t i = 0; i < route.SegmentCount(); ++i) {
      // Corners are 2D map points, so their y becomes the world z.
      const glm::vec3 start(route.corners[i].x, 0.f, route.corners[i].y);
      const glm::vec3 d = route.Direction(i);
      // One pavement stretch for each straight, leaving out the bends between segments.
      s.pavements.push_back({distanceOf(start + d * route.StraightBegin(i)), distanceOf(start + d * route.StraightEnd(i))});
    }
  }
  return s;
}

void AddTo(game::TLevelManager* manager, const LevelData& level, const BusData& bus,
           const std::shared_ptr<const TrafficLook>& look) {
  // A list entry may be null, and a level with neither vehicles nor pedestrians gets no traffic
  // object at all.
  if (!manager || (level.traffic.vehicles <= 0 && level.traffic.pedestrians <= 0)) return;
  engine::GameObject* root = engine::GameObject::Create("Traffic", &manager->gameObject());
  // Red lights run and touches of other vehicles go into the driving report.
  auto* watcher = root->AddComponent<game::RedLightWatcher>();
  watcher->onRedLightRun.AddBound(watcher, [](int) { game::DrivingReport::CountRedLight(); });
  auto* director = root->AddComponent<game::TrafficDirector>();
  director->onBusContact.AddBound(director, [] { game::DrivingReport::CountVehicleContact(); });
  director->setup = SetupFor(level, bus);
  // Found by its path under the level, so the cinematics must be built before this runs, and
  // renaming any of the three objects breaks the link.
  director->train = manager->gameObject().Find("Cinematics/Crossing/Train");
  // One counter per level, shared by the three factories below, so numbers run on across kinds: a
  // first car 0 may be followed by Pedestrian 1. It is held by shared pointer because the
  // factories are called long after this function returns.
  auto count = std::make_shared<int>(0);
  director->bodies.vehicle = [look, count](engine::GameObject& parent, game::TrafficVehicle::Kind kind, int pick) {
    return Vehicle(parent, *look, kind, pick, (*count)++);
  };
  director->bodies.pedestrian = [look, count](engine::GameObject& parent, int pick) {
    return Pedestrian(parent, *look, pick, (*count)++);
  };
  director->bodies.light = [look, count](engine::GameObject& parent, const glm::vec3& at, const glm::vec3& along) {
    return Light(parent, *look, at, along, (*count)++);
  };
}

}  // namespace

void AddLevelTraffic(const game::TGameManager& manager, const LevelSceneContent& content) {
  const auto look = TrafficLook::Make();
  // Data and managers are paired by index. The loop stops at the shorter list, so extra entries on
  // either side are left without traffic.
  for (std::size_t i = 0; i < content.cityLevels.size() && i < manager.CityLevels.size(); ++i)
    AddTo(manager.CityLevels[i].get(), content.cityLevels[i], content.bus, look);
  for (std::size_t i = 0; i < content.offRoadLevels.size() && i < manager.levels.size(); ++i)
    AddTo(manager.levels[i].get(), content.offRoadLevels[i], content.bus, look);
}

}  // namespace scenes
