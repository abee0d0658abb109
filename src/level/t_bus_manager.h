#pragma once

// The bus at stops: zone handling (stop zones, fuel, checkpoints, signs), the
// door and its camera, the seats, the horn and the bus's weather effects.
// Stop zones are told apart by their tag; a stop fires once the bus's box is
// fully inside the zone's box, and the zone then switches itself off.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class BlendListCamera;
class Collider;
class GameObject;
class ParticleSystem;
class WaypointPath;
}  // namespace engine

namespace game {

class TPassenger;

// The bus's stop state; the names double as log text.
enum BusStatus {
  Idle = 0,
  Runing = 1,
  Pick = 2,
  Drop = 3,
};
// "Idle", "Runing", "Pick", "Drop"; empty outside the enumeration.
std::string_view BusStatusName(BusStatus status);

// One seat of the bus: the object a passenger is attached to, and whether it
// is taken (reserved at the draw, so two passengers never share it).
struct BusSeat {
  engine::Ref<engine::GameObject> seat;
  bool assigned = false;
};

class TBusManager : public engine::Component {
 public:
  static constexpr const char* kPickTag = "Pick_Passengers";
  static constexpr const char* kDropTag = "Drop_Passengers";
  static constexpr const char* kFuelTag = "Fuel";
  static constexpr const char* kCheckPointTag = "CheckPoint";
  static constexpr const char* kSignTag = "Sign";
  static constexpr int kCoinsPerCheckPoint = 20;

  const char* KindName() const override { return "TBusManager"; }

  engine::Ref<engine::WaypointPath> pathEnterBusShort;
  engine::Ref<engine::WaypointPath> pathEnterBusLong;
  engine::Ref<engine::Collider> buscolider;
  engine::Ref<engine::BlendListCamera> gateCamBlend;
  engine::Ref<engine::Animator> doorAnimator;
  bool isTriggered = false;
  BusStatus busStatus = Idle;
  int seatedPassengers = 0;
  engine::Ref<engine::ParticleSystem> addCoinParticle;
  std::vector<BusSeat> seats;
  engine::Ref<engine::GameObject> Rain;
  engine::Ref<engine::GameObject> snow;
  engine::Ref<engine::AudioSource> hornAD;
  std::vector<std::shared_ptr<engine::AudioClip>> horns;
  engine::Ref<engine::AudioSource> reverceSound;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  void StopTheBus();
  void StopBusWithKinamatics();
  engine::Routine CamMoveToDoor();
  void DoorOpen();
  void DoorClose();
  void OnDoorClose();
  void ChangeBusPositionAtGasStation();
  void OnFuelFull();
  void AssignSeatToPasenger(TPassenger* passenger);
  void PlayHorn(int a);

 private:
  engine::Routine DoorOpenCoroutine();
  engine::Routine DoorCloseCoroutine();
  // redraws counts the fresh draws made after a taken seat, so a bus whose
  // drawable seats are nearly all taken still ends its search.
  engine::Routine AssignSeatToPasengerCo(engine::Ref<TPassenger> passenger, int redraws = 0);
  // A free seat among all but the last; -1 when there is none.
  int FirstFreeSeat() const;
  void SeatPassenger(TPassenger& passenger, std::size_t seatIndex);
  void ShowDoorCloseButton();

  void ArriveAtStop(engine::Collider& zone, bool sameDirection);
  void ArriveAtFuelStation(engine::Collider& zone);
  void CollectCheckPoint(engine::Collider& zone);
  void PassSign(engine::Collider& zone);
  engine::Collider* BodyCollider();

  bool warnedNoCollider_ = false;
  bool doorCloseShown_ = false;
};

}  // namespace game
