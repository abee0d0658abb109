#pragma once

// A passenger: waits at the pick-up stop, walks into the bus when the door
// opens, sits where the bus puts it, walks out at the drop-off stop and away
// along one of that stop's ways home.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Material;
class PathMover;
class PathWalkAnimator;
class Rigidbody;
class Texture2D;
}  // namespace engine

namespace game {

class PassengerDectector;
class TPassenger;

enum PassengerStatus {
  idle = 0,
  seated = 1,
  goingIn = 2,
  goingOut = 3,
  goinghome = 4,
};

// A passenger model to spawn: a builder that creates a new passenger object
// (with its TPassenger, mover, walk animator, detector, collider and body),
// inactive so that its creation step runs when it is placed, and returns it.
struct PassengerTemplate {
  std::string name;
  std::function<TPassenger*()> build;
};

class TPassenger : public engine::Component {
 public:
  static constexpr const char* kSittingState = "Sitting 1";
  static constexpr const char* kIdleState = "Idle";
  static constexpr int kCoinsPerPassenger = 20;

  const char* KindName() const override { return "TPassenger"; }

  engine::Ref<engine::Animator> p_Animator;
  engine::Ref<engine::PathWalkAnimator> moveAnimator;
  // The path follower that walks this passenger.
  engine::Ref<engine::PathMover> pathFollower;
  PassengerStatus passengerStatus = idle;
  engine::Ref<PassengerDectector> inteligence;
  engine::Ref<engine::Collider> p_collider;
  bool ChangeTexture = false;
  std::vector<std::shared_ptr<engine::Texture2D>> p_texture;
  std::shared_ptr<engine::Material> p_material;

  void Awake() override;

  void GotoBus();
  void OutFromBus();
  void OnMovementEnd();
  void FindSeatAndSitSilent();
  void GoHomeBaby();

  engine::Rigidbody* body() const;

 private:
  // Switches the queueing detector and the own collider together.
  void SetQueueing(bool on);
  void StartWalk();
};

}  // namespace game
