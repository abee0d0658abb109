#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>
#include "platform/packages/vehicle/car_model.h"
#include "platform/packages/vehicle/car_tuning.h"
#include "platform/packages/vehicle/vehicle_input.h"

#include <functional>
#include <string>

namespace engine {

class Rigidbody;
class VehicleDriver;

// Drives a vehicle through the Rigidbody on its object: each fixed tick it
// takes its driver's input, steps the CarModel from the speed the body really
// has, turns the object about its up axis and sets the body's velocity, so
// static colliders stop it and the body's drag slows it (see CarTuning for
// how drag reads). The ground is flat: the body is held at its height and
// turns only about Y. A kinematic body is left where it is, at rest.
//
// Pressed on a wall or kerb it scrapes along it, pulled by the share of its
// heading along the wall and slowed by the share into it: at a slant it slides
// on, square on it stops. Held there, the steering still turns it away from
// the wall as if it crawled, so steering away always frees it.
//
// With canControl off the input is ignored: no throttle, no brake, wheels
// straight; whoever took the control holds or releases the vehicle through
// the body's drag or by making it kinematic.
class CarController : public Component {
 public:
  const char* KindName() const override { return "CarController"; }

  // The vehicle the player drives: the last player vehicle enabled, else the
  // first one in the loaded scenes (inactive ones too); null if none.
  static CarController* ActivePlayerVehicle();
  static void SetActivePlayerVehicle(CarController* vehicle);

  bool canControl = true;
  bool engineRunning = true;
  // Becomes the active player vehicle when enabled.
  bool isPlayerVehicle = true;

  const CarTuning& tuning() const { return model_.tuning(); }
  // Bad values are logged and replaced by their defaults.
  void SetTuning(const CarTuning& tuning);

  // The driver asked each tick; the VehicleDriver on this object when none
  // was given.
  VehicleDriver* driver() const { return driver_.get(); }
  void SetDriver(VehicleDriver* driver);
  // The input of the last tick, as the vehicle used it (canControl applied).
  const VehicleInput& input() const { return used_; }
  // Called each tick with the driver's input, before the vehicle uses it:
  // it may read it (a recorder of drives) or replace it (a replay).
  std::function<void(VehicleInput&)> inputTap;

  Rigidbody* rigidbody() const { return body_.get(); }

  float speed() const;        // km/h, however it moves
  float signedSpeed() const;  // km/h along its heading, negative backwards
  VehicleGear currentGear() const { return model_.gear(); }
  float rpm() const { return model_.rpm(); }  // 0..1, for the engine sound
  float steering() const { return model_.steering(); }  // -1..1, where the wheels point
  float steerAngle() const;  // degrees of the front wheels, positive right

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void FindParts();
  VehicleInput ReadInput();
  struct Contact {
    bool pressing = false;   // its motion goes into the wall
    glm::vec3 normal{0.f};   // the wall's outward normal on the ground
    float moving = 1.f;      // 1 forward, -1 backward
    float into = 0.f;        // share of the heading into the wall
    float along = 1.f;       // share of the heading along it
  };
  Contact WallContact(const glm::vec3& forward, bool touching) const;
  // Where the vehicle goes this step when pressed on a wall: along it.
  static glm::vec3 Aim(const glm::vec3& ahead, const glm::vec3& wall);

  Ref<Rigidbody> body_;
  Ref<VehicleDriver> driver_;
  CarModel model_;
  VehicleInput held_;
  VehicleInput used_;
  std::string lastInputProblem_;
  bool warnedNoBody_ = false;
  glm::vec3 swing_{0.f};     // the sideways velocity of last step's turn
  glm::vec3 lastWall_{0.f};  // outward normal of the last wall met, on the ground
  float wallMemory_ = 0.f;   // s the last wall still counts as met
};

}  // namespace engine
