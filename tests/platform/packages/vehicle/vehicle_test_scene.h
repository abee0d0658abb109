#pragma once

// A flat world with a physics subsystem and one bus-sized vehicle, run in
// frames of 1/60 s, shared by the vehicle tests.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/packages/vehicle/vehicle_driver.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <glm/glm.hpp>

#include <cmath>
#include <string>
#include <string_view>

namespace engine::vehicletest {

constexpr double kFrame = 1.0 / 60.0;

// A bot that holds a speed with throttle and brake and steers as told.
class CruiseDriver : public VehicleDriver {
 public:
  float targetKmh = 10.f;
  float steer = 0.f;
  void Drive(const CarController& vehicle, VehicleInput& input) override {
    const float s = vehicle.signedSpeed();
    input.throttle = s < targetKmh ? 1.f : 0.f;
    input.brake = s > targetKmh + 2.f ? 0.5f : 0.f;
    input.steer = steer;
  }
};

// The heading of an object on the ground plane, radians, positive to the right.
inline float Heading(const GameObject& o) {
  const glm::vec3 f = o.transform().forward();
  return std::atan2(f.x, f.z);
}

class VehicleScene {
 public:
  VehicleScene() : world(e.AddSubsystem<PhysicsWorld>()) { e.log.echo = false; }

  // A 12 m bus body (2.5 m wide, 3.2 m tall) standing on the ground at `at`.
  CarController* AddVehicle(const std::string& name = "Bus", glm::vec3 at = glm::vec3(0.f)) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<Rigidbody>();
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {2.5f, 3.2f, 12.f};
    box->center = {0.f, 1.6f, 0.f};
    go->AddComponent<PlayerDriver>();
    return go->AddComponent<CarController>();
  }

  // A static solid box.
  GameObject* AddWall(const std::string& name, glm::vec3 center, glm::vec3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }

  void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) e.Step(kFrame);
  }

  // Runs frames until done() holds; the simulated seconds it took, or -1
  // when it did not happen within maxSeconds.
  template <class Done>
  double RunUntil(Done done, double maxSeconds) {
    const double start = e.time.time;
    while (e.time.time - start < maxSeconds) {
      e.Step(kFrame);
      if (done()) return e.time.time - start;
    }
    return -1.0;
  }

  // Whether a warning or error containing `text` was logged since the last call.
  bool Logged(std::string_view text) {
    bool found = false;
    for (const LogLine& line : e.log.TakeLines())
      found |= line.level >= LogLevel::Warning && line.text.find(text) != std::string::npos;
    return found;
  }

  Engine e;
  PhysicsWorld& world;
};

inline PlayerDriver& DriverOf(CarController& car) { return *car.gameObject().GetComponent<PlayerDriver>(); }
inline Rigidbody& BodyOf(CarController& car) { return *car.gameObject().GetComponent<Rigidbody>(); }

// Sets the vehicle rolling along its heading at a speed.
inline void Launch(CarController& car, float kmh) { BodyOf(car).velocity = car.transform().forward() * (kmh / 3.6f); }

}  // namespace engine::vehicletest
