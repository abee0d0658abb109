#pragma once

// The traffic of one level: the cars and vans on its road, the people on
// its pavements and the lights at its crossings. It sits on the level
// object, beside the level's plan, so only the level in play runs.
//
// Each frame (Update), in this order:
//   1. the lights take the phase of the level's traffic clock;
//   2. the bus is located on the road (distance along it, side of it) and a
//      red light it drives past is told to the RedLightWatcher;
//   3. the people on the road are gathered: passengers walking to or from
//      the bus and pedestrians on a crossing;
//   4. each vehicle finds the nearest thing ahead in its path (the vehicle
//      in front, the bus, a stop line at red or amber, the railway while the
//      train is near, a person) and keeps its gap to it; one that the bus
//      has touched stops there, the bus is slowed, and the vehicle moves on
//      once the bus has moved off; vehicles leave at the road's ends and
//      come in again later;
//   5. the pedestrians walk, wait at a crossing for the cars' red, and cross.
// A body is moved only when its vehicle or pedestrian moved.
//
// Everything random comes from the level's own seed, and time from the
// frame's game time, so a replay of a level meets the same traffic.

#include "level/traffic/traffic_lane.h"
#include "level/traffic/traffic_light_cycle.h"
#include "level/traffic/traffic_pedestrian.h"
#include "level/traffic/traffic_vehicle.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class RedLightWatcher;
class TrafficLight;

// What the level's data says about its traffic, in road terms.
struct TrafficSetup {
  std::vector<TrafficLane::Point> centreLine;
  float roadWidth = 10.f;
  int vehicles = 0;
  int pedestrians = 0;
  std::uint64_t seed = 1;
  std::vector<float> crossings;        // distances of the zebra crossings with lights
  std::optional<float> railway;        // distance of a railway crossing
  std::vector<glm::vec2> stops;        // [from, to] distances of the stop zones
  std::vector<glm::vec2> pavements;    // [from, to] distances of the straights
  glm::vec3 busSize{2.5f, 3.2f, 12.f};
};

// Builds the bodies a player sees; given by the scene, so the look stays there.
struct TrafficBodies {
  std::function<engine::GameObject*(engine::GameObject& parent, TrafficVehicle::Kind kind, int look)> vehicle;
  std::function<engine::GameObject*(engine::GameObject& parent, int look)> pedestrian;
  // A light's pole at `position`, its heads facing along +-`along`.
  std::function<TrafficLight*(engine::GameObject& parent, const glm::vec3& position, const glm::vec3& along)> light;
};

class TrafficDirector : public engine::Component {
 public:
  const char* KindName() const override { return "TrafficDirector"; }

  static constexpr float kZebraHalf = 1.5f;     // m of a crossing's stripes either side of its centre
  static constexpr float kStopLineBack = 1.5f;  // m short of the stripes where cars stop
  static constexpr float kTrainReach = 75.f;    // m of the train from the road that closes the railway
  static constexpr float kContactHold = 1.5f;   // s a touched vehicle waits after the bus has moved off

  TrafficSetup setup;
  TrafficBodies bodies;
  // The bus touched a vehicle (once per touch).
  engine::Signal<> onBusContact;
  TrafficLightCycle cycle;  // each light gets its own offset from the seed
  // The bus; null: the active player vehicle.
  engine::Ref<engine::GameObject> bus;
  // The railway's train; looked for under the level object when null.
  engine::Ref<engine::GameObject> train;

  // The traffic of the level in play: the first active one; null if none.
  static TrafficDirector* Active();

  void Start() override;
  void Update() override;

  const std::vector<TrafficVehicle>& vehicles() const { return vehicles_; }
  // For a scene or a test that places a vehicle itself (after the first step).
  TrafficVehicle& vehicle(std::size_t i) { return vehicles_.at(i); }
  TrafficLightCycle& cycleAt(std::size_t crossing) { return cycles_.at(crossing); }
  const std::vector<TrafficPedestrian>& pedestrians() const { return pedestrians_; }
  const TrafficLane& road() const { return road_; }
  SignalLamp LampAt(std::size_t crossing) const;
  std::size_t crossingCount() const { return setup.crossings.size(); }
  RedLightWatcher* watcher() const { return watcher_.get(); }
  int contacts() const { return contacts_; }
  float clock() const { return clock_; }

  // A footprint on the road: distances along it and sides of it.
  struct RoadBox {
    float from = 0.f, to = 0.f;
    float sideFrom = 0.f, sideTo = 0.f;
    bool Overlaps(const RoadBox& o) const {
      return from < o.to && o.from < to && sideFrom < o.sideTo && o.sideFrom < sideTo;
    }
  };
  static RoadBox BoxOf(const TrafficVehicle& v);
  // The bus's footprint as of the last step (the box round both its
  // halves); nullopt when it is not on the level.
  std::optional<RoadBox> BusBox() const;
  // Whether a footprint touches the bus: either half of it.
  bool TouchesBus(const RoadBox& box) const;
  // Whether the train is near enough the road that the railway is closed.
  bool RailwayClosed() const;
  // Where a point of the world lies on the road (distance, side), searched near `hint`.
  glm::vec2 Locate(const glm::vec3& point, float hint) const { return road_.Locate(point, hint); }

  // For the bus's driver: free metres ahead of the bus's front to the
  // nearest vehicle going its way in its path, a stop line it should stop
  // at, the closed railway or a person crossing; a large number when none.
  float BusClearance() const { return busClearance_; }

  // Advances the traffic by `dt` seconds of game time (Update does this with the frame's time).
  void Step(float dt);
  // The world position of a vehicle or pedestrian (for answers and checks).
  glm::vec3 PositionOf(const TrafficVehicle& v) const;
  glm::vec3 PositionOf(const TrafficPedestrian& p) const;

 private:
  struct Obstacle {
    float distance = 0.f;
    float side = 0.f;
    float halfAlong = 0.3f;
    float halfSide = 0.4f;
    float speed = 0.f;  // along the route
  };
  // The bus on the road: its rear end, centre and front end located each
  // frame, so in a bend its two halves follow the curve; `halfWidth` holds
  // half the body's width and the bulge of each half's chord.
  struct BusPlace {
    bool present = false;
    float centre = 0.f;
    std::array<glm::vec2, 3> spine{};    // (distance, side) from the lowest distance up
    float halfWidth = 1.25f;
    float from = 0.f, to = 0.f;          // distances
    float sideFrom = 0.f, sideTo = 0.f;  // sides
    float speed = 0.f;                   // along the route
    std::size_t frontHalf = 1;           // the half whose end leads along the route
    bool inBend = false;                 // it, or the road just past its ends, bends
    std::size_t roadHint = 0;
    // The footprint of half `i` (0 the lower distances, 1 the higher).
    RoadBox Half(std::size_t i) const;
  };

  void Build();
  void FindBus();
  void LocateBus();
  void WatchRedLights(float previousFrom, float previousTo);
  void GatherPeople();
  void StepVehicle(TrafficVehicle& v, float dt);
  void StepPedestrian(TrafficPedestrian& p, float dt);
  void Enter(TrafficVehicle& v);
  // Moves a body; turns it too when `facing` is given.
  void Move(engine::GameObject* body, const glm::vec3& position, const glm::vec3* facing) const;
  void Place(TrafficVehicle& v) const;
  void Place(TrafficPedestrian& p) const;
  void SlowBus(bool firstTouch);
  bool StopsForLine(const TrafficVehicle& v, std::size_t crossing, float gap) const;
  float Dice();

  TrafficLane road_;
  std::vector<TrafficVehicle> vehicles_;
  std::vector<TrafficPedestrian> pedestrians_;
  std::vector<TrafficLightCycle> cycles_;
  std::vector<engine::Ref<TrafficLight>> lights_;
  std::vector<Obstacle> people_;  // reserved once; cleared each frame
  engine::Ref<RedLightWatcher> watcher_;
  engine::Ref<engine::Rigidbody> busBody_;
  BusPlace bus_;
  bool built_ = false;
  bool worldIsLocal_ = false;
  bool busTouched_ = false;
  float clock_ = 0.f;
  float busClearance_ = 1e9f;
  int contacts_ = 0;
  std::uint64_t dice_ = 1;
};

}  // namespace game
