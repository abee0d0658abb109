// The garage's showroom: stepping through the bus list (the outgoing bus
// drives out, the next one drives in, input blocked meanwhile) and the
// showroom bus's doors.

#include "menus/bus_selection.h"

#include "menus/menu_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/packages/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "state/sound_manager.h"

namespace game {

void BusSelection::NextClick() { StepVehicle(+1); }

void BusSelection::PrevClick() { StepVehicle(-1); }

// A tap while a bus is changing is ignored, so changes never overlap.
void BusSelection::StepVehicle(int step) {
  if (blocking_ || vehicles.empty()) return;
  BlockInput();
  menu::PlaySfx(SoundManager::ButtonClick1);
  StartRoutine(ChangeVehicle(step));
}

// Locks twice: blocking_ makes StepVehicle ignore further calls, and the canvas group stops its
// controls from reacting. BlockInputRoutine releases both together.
void BusSelection::BlockInput() {
  blocking_ = true;
  if (engine::CanvasGroup* group = canvasgroup.get()) group->interactable = false;
  StartRoutine(BlockInputRoutine());
}

// Runs beside ChangeVehicle without waiting for it, so the times must fit: the new bus appears
// after 1.3 s, which leaves it about 1.4 s of the 2.7 s to drive in. Lengthening the drive-out
// means lengthening the block too.
engine::Routine BusSelection::BlockInputRoutine() {
  float timer = 0.f;
  while (timer < kInputBlockSeconds) {
    co_await engine::NextFrame();
    timer += engine::Time::deltaTime();
  }
  if (engine::CanvasGroup* group = canvasgroup.get()) group->interactable = true;
  blocking_ = false;
}

engine::Routine BusSelection::ChangeVehicle(int step) {
  if (engine::AudioSource* source = busOutAD.get()) {
    source->SetClip(busOutSound);
    source->Play();
  }
  // Still the outgoing bus; currentVehicle changes only in ShowVehicle, after the wait.
  if (const Vehicle* v = Current())
    if (engine::GameObject* tweens = v->busTween.get()) engine::Tweens::Restart(*tweens, kBusDeactive);
  co_await engine::WaitForSeconds(kBusOutSeconds);

  // Wraps at both ends: with 4 buses, Next from 3 gives 4 and lands on 0, Previous from 0 gives -1
  // and lands on 3. A single bus returns to itself.
  const int last = static_cast<int>(vehicles.size()) - 1;
  int next = currentVehicle + step;
  if (next > last) next = 0;
  if (next < 0) next = last;
  ShowVehicle(next);
  if (engine::AudioSource* source = busInAD.get()) {
    source->SetClip(busInSound);
    source->Play();
  }
  // Until the check that follows, the buttons, price and ratings still belong to the outgoing bus.
  co_await engine::WaitForSeconds(kStatusCheckDelay);
  CheckVehicleStatus();
}

void BusSelection::OpenBusDoor() {
  engine::Log::Debug("BusSelection.OpenBusDoor");
  StartRoutine(OpenDoorNextStep());
}

engine::Routine BusSelection::OpenDoorNextStep() {
  // The bus is looked up after this wait, so the door that opens is that of the bus current by
  // then.
  co_await engine::WaitForSeconds(0.0);
  if (const Vehicle* v = Current())
    if (engine::Animator* door = v->busDoor.get()) door->Play("doorOpen");
}

void BusSelection::CloseBusDoor() {
  if (const Vehicle* v = Current())
    if (engine::Animator* door = v->busDoor.get()) door->Play("doorClose");
}

void BusSelection::PlayDoorSound() { menu::PlaySfx(SoundManager::doorhydrolic); }

}  // namespace game
