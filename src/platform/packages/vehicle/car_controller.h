#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>
#include "platform/packages/vehicle/car_model.h"
#include "platform/packages/vehicle/car_tuning.h"
#include "platform/packages/vehicle/vehicle_input.h"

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
  // Where the vehicle goes this step: ahead, or along a wall it presses on at a slant.
  glm::vec3 Aim(const Rigidbody& body, const glm::vec3& ahead) const;

  Ref<Rigidbody> body_;
  Ref<VehicleDriver> driver_;
  CarModel model_;
  VehicleInput held_;
  VehicleInput used_;
  std::string lastInputProblem_;
  bool warnedNoBody_ = false;
  glm::vec3 aim_{0.f};  // the ground direction asked for last step; zero: along the heading
};

}  // namespace engine
