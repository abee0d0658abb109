// Seating a passenger who reached the door: a random free seat among all but
// the last, reserved at the draw so that passengers arriving in the same frame
// never share one.

#include "level/t_bus_manager.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_passenger.h"
#include "level/t_pick_passengers_point.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/path_walk_animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

namespace {

// Fresh draws after a taken seat before the first free seat is taken instead.
constexpr int kMaxRedraws = 32;

const glm::vec3 kSeatedPosition{-0.42f, -1.09f, 0.58f};
const glm::vec3 kSeatedEulerAngles{-22.15f, 359.079f, -0.757f};

// The passenger stops walking where it is and is no longer pushed around.
void StopWalking(TPassenger& passenger) {
  if (passenger.pathFollower) {
    passenger.pathFollower->Stop();
    passenger.pathFollower->SetEnabled(false);
  }
  if (passenger.moveAnimator) passenger.moveAnimator->SetEnabled(false);
  if (engine::Rigidbody* body = passenger.body()) body->isKinematic = true;
}

}  // namespace

void TBusManager::AssignSeatToPasenger(TPassenger* passenger) {
  if (!passenger) {
    engine::Log::Error("TBusManager '" + gameObject().name + "': AssignSeatToPasenger without a passenger");
    return;
  }
  StartRoutine(AssignSeatToPasengerCo(passenger));
}

int TBusManager::FirstFreeSeat() const {
  for (std::size_t i = 0; i + 1 < seats.size(); ++i)
    if (!seats[i].assigned) return static_cast<int>(i);
  return -1;
}

engine::Routine TBusManager::AssignSeatToPasengerCo(engine::Ref<TPassenger> passenger, int redraws) {
  TPassenger* p = passenger.get();
  if (!p) co_return;
  if (FirstFreeSeat() < 0) {
    LogSceneDataError(*this, "seats",
                      "has no free seat (the last one is never used) for '" + p->gameObject().name +
                          "'; the passenger stays standing");
    StopWalking(*p);
    ShowDoorCloseButton();
    co_return;
  }
  // 0 to the seat count minus 2: the last seat is never drawn.
  int index = engine::Random::Range(0, static_cast<int>(seats.size()) - 1);
  if (seats[static_cast<std::size_t>(index)].assigned) {
    if (redraws < kMaxRedraws) {
      StartRoutine(AssignSeatToPasengerCo(passenger, redraws + 1));
      co_return;
    }
    index = FirstFreeSeat();
  }
  seats[static_cast<std::size_t>(index)].assigned = true;
  StopWalking(*p);

  co_await engine::EndOfFrame();

  p = passenger.get();
  if (!p) {
    seats[static_cast<std::size_t>(index)].assigned = false;
    co_return;
  }
  SeatPassenger(*p, static_cast<std::size_t>(index));
}

void TBusManager::SeatPassenger(TPassenger& passenger, std::size_t seatIndex) {
  if (engine::GameObject* seat = seats[seatIndex].seat.get()) {
    passenger.gameObject().SetParent(seat, false);
    passenger.transform().localPosition = kSeatedPosition;
    passenger.transform().SetLocalEulerAngles(kSeatedEulerAngles);
  } else {
    LogSceneDataError(*this, "seats[" + std::to_string(seatIndex) + "].seat",
                      "is not set; the passenger sits where it stands");
  }
  if (passenger.p_Animator) passenger.p_Animator->Play(TPassenger::kSittingState);
  seatedPassengers += 1;

  TLevelManager* level = CurrentLevel();
  const int waiting = level && level->busstop ? static_cast<int>(level->busstop->p_Positions.size()) : 0;
  // The last passenger still walks in while the button shows.
  if (seatedPassengers == waiting - 1) ShowDoorCloseButton();
}

void TBusManager::ShowDoorCloseButton() {
  if (doorCloseShown_) return;
  doorCloseShown_ = true;
  if (TUiManager* hud = LevelHud()) {
    if (hud->doorCloseBtn) hud->doorCloseBtn->gameObject().SetActive(true);
    hud->ShowSmallHint("You have done a great job now close the door");
  }
  if (TGameManager* gm = LevelGameManager(); gm && gm->CrowdwalkingLoop) gm->CrowdwalkingLoop->Stop();
}

}  // namespace game
