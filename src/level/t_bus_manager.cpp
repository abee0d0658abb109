/*
 * Turns the trigger zones the bus meets into game events, sorting them by tag. Touching a zone is
 * enough for the fuel camera view, checkpoints and signs, while stops and refuelling wait in
 * OnTriggerStay until the bus's box lies inside the zone's box. The arrival methods then switch
 * the zone off, take control from the player and hand over to the door routine or to a fade that
 * parks the bus at the pump. The busStatus set on arrival at a stop steers the later door steps.
 */
#include "level/t_bus_manager.h"

#include "level/checkpoint_manager.h"
#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/sign_trigger_object.h"
#include "level/t_fuel_station.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_pick_passengers_point.h"
#include "level/t_ui_manager.h"
#include "level/trafic_sign_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas_group.h"
#include "state/sound_manager.h"
#include "state/ui_fader.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

namespace {

// The bus drives the way the zone faces.
bool SameDirection(const engine::Transform& bus, const engine::Transform& zone) {
  // The dot product is positive for headings less than 90 degrees apart: 60 degrees gives 0.5 for
  // unit vectors and counts as the same direction. Exactly sideways gives 0 and counts as
  // opposite.
  return glm::dot(bus.forward(), zone.forward()) > 0.f;
}

}  // namespace

std::string_view BusStatusName(BusStatus status) {
  // There is no default label, so a status added to the enumeration without a case here ends up
  // with the empty text below.
  switch (status) {
    case Idle: return "Idle";
    case Runing: return "Runing";
    case Pick: return "Pick";
    case Drop: return "Drop";
  }
  return {};
}

// Rain is tested first, so it wins if both weather flags are set. Without a SoundManager neither
// object is touched and both stay as the scene left them.
void TBusManager::Awake() {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  if (sound->israinyEnv()) {
    if (Rain)
      Rain->SetActive(true);
    else
      LogSceneDataError(*this, "Rain", "is not set; no rain on the bus");
  } else if (sound->isSnowEnv()) {
    if (snow)
      snow->SetActive(true);
    else
      LogSceneDataError(*this, "snow", "is not set; no snow on the bus");
  }
}

// ---- zones ------------------------------------------------------------------------

void TBusManager::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  if (zone.CompareTag(kFuelTag)) {
    TLevelManager* level = CurrentLevel();
    TFuelStation* station = level ? level->fuelStation.get() : nullptr;
    if (!station) LogSceneDataError(*this, "TLevelManager.fuelStation", "is not set at a \"Fuel\" zone");
    // The level gets the call even without a station, with a null camera position, so that it
    // decides what a missing spot means.
    if (level) level->ActiveBusStopCam(station ? station->topCamPos.get() : nullptr);
    if (TUiManager* hud = LevelHud(); hud && hud->topDownCamIamge) hud->topDownCamIamge->SetActive(true);
  } else if (zone.CompareTag(kCheckPointTag)) {
    CollectCheckPoint(other);
  }
  if (zone.CompareTag(kSignTag)) PassSign(other);
}

// Entering a zone is too early for a stop, as only the nose of the bus may be in it. On an axis
// where the zone spans 0 to 12, a bus at 3 to 13 is still waiting and one at 1 to 11 has arrived.
// The arrival methods switch the zone off, which keeps one stop from firing again while the bus
// stands there.
void TBusManager::OnTriggerStay(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  const bool stop = zone.CompareTag(kPickTag) || zone.CompareTag(kDropTag);
  if (!stop && !zone.CompareTag(kFuelTag)) return;
  engine::Collider* body = BodyCollider();
  if (!body || !other.bounds().ContainsBounds(body->bounds())) return;
  if (stop)
    ArriveAtStop(other, SameDirection(transform(), zone.transform()));
  else
    ArriveAtFuelStation(other);
}

engine::Collider* TBusManager::BodyCollider() {
  if (buscolider) return buscolider.get();
  // The stop test asks for the collider again and again while the bus is in a zone, so the flag
  // limits the message to one per bus. The fallback may be null too, and OnTriggerStay then treats
  // the bus as not arrived.
  if (!warnedNoCollider_) {
    LogSceneDataError(*this, "buscolider", "is not set; the bus's own collider is used for the stop test");
    warnedNoCollider_ = true;
  }
  return gameObject().GetComponent<engine::Collider>();
}

void TBusManager::ArriveAtStop(engine::Collider& zone, bool sameDirection) {
  const bool pick = zone.gameObject().CompareTag(kPickTag);
  // At a pick-up stop the long path serves a bus facing along the zone; at a
  // drop-off stop the short one does.
  engine::WaypointPath* path = nullptr;
  if (pick) {
    path = sameDirection ? pathEnterBusLong.get() : pathEnterBusShort.get();
  } else {
    if (!sameDirection) engine::Log::Debug("Not Same Direction!");
    path = sameDirection ? pathEnterBusShort.get() : pathEnterBusLong.get();
  }
  // If only the long path is set and the short one was chosen, passengers walk the long one. With
  // neither set, path stays null and is passed on as such.
  if (!path) {
    LogSceneDataError(*this, "pathEnterBusLong/pathEnterBusShort", "is not set; the other walking path is used");
    path = pathEnterBusLong ? pathEnterBusLong.get() : pathEnterBusShort.get();
  }
  TLevelManager* level = CurrentLevel();
  if (level && level->busstop)
    level->busstop->AssignPath(path);
  else
    LogSceneDataError(*this, "TLevelManager.busstop", "is not set; no passenger gets a walking path");

  // The status must be set before CamMoveToDoor starts, because that routine words its hint by it
  // and the door routines branch on it.
  busStatus = pick ? Pick : Drop;
  zone.gameObject().SetActive(false);
  if (!pick)
    if (TUiManager* hud = LevelHud()) hud->PlayVoiceWithDelay(SoundManager::WeArrived, 0.f);

  StopTheBus();
  StartRoutine(CamMoveToDoor());
}

// The zone goes off first so that a later stay callback cannot start a second fade. The bus is
// frozen before the fade begins and is moved to the pump only in the callback.
void TBusManager::ArriveAtFuelStation(engine::Collider& zone) {
  zone.gameObject().SetActive(false);
  UIFader* fader = LevelFader();
  if (fader) {
    // The same fader also serves the closing door and the end of refuelling. A listener left from
    // one of those would run again during this fade, so the list is emptied before the new one is
    // added.
    fader->OnComplete.RemoveAllListeners();
    fader->OnComplete.Add(this, &TBusManager::ChangeBusPositionAtGasStation);
  }
  StopBusWithKinamatics();
  if (fader) {
    fader->FadeInOut(1.2f, 0.f);
  } else {
    // Without a fader no callback would come and the bus would stay frozen, so the next step is
    // called directly.
    LogSceneDataError(*this, "TUiManager.UIfader", "is not set; the bus is parked at the pump at once");
    ChangeBusPositionAtGasStation();
  }
}

// The ring is switched off on the first touch, so it pays its 20 coins once; three rings make 60.
// The sound does not depend on the game manager, but the effect and the coins do.
void TBusManager::CollectCheckPoint(engine::Collider& zone) {
  zone.gameObject().SetActive(false);
  // A ring shown one at a time makes way for the next of its group.
  if (Checkpoint_Manager* rings = Checkpoint_Manager::instPath.get(); rings && rings->IsCurrent(zone.gameObject()))
    rings->GotoNextCk();
  TGameManager* gm = LevelGameManager();
  if (gm && gm->coinsCollectVfx) gm->coinsCollectVfx->Play();
  if (SoundManager::Instance) SoundManager::Instance->PlaySfxbyID(SoundManager::twinkle);
  if (gm) gm->collectedCoins += kCoinsPerCheckPoint;
}

void TBusManager::PassSign(engine::Collider& zone) {
  // A bus driving against the sign leaves the zone armed.
  if (!SameDirection(transform(), zone.gameObject().transform())) return;
  // The zone goes off before its component is looked up, so a zone without a SignTriggerObject
  // logs its error once and not on each pass.
  zone.gameObject().SetActive(false);
  const SignTriggerObject* sign = zone.gameObject().GetComponent<SignTriggerObject>();
  if (!sign) {
    engine::Log::Error("Sign zone '" + zone.gameObject().name + "' has no SignTriggerObject; no sign is shown");
    return;
  }
  if (TraficSignManager::Instance) TraficSignManager::Instance->ShowSigh(static_cast<int>(sign->traficsign));
}

// ---- holding the bus and the horn --------------------------------------------------

void TBusManager::StopTheBus() {
  // Drag slows the body while it stays under physics, unlike the full freeze in
  // StopBusWithKinamatics. The controls stay visible and merely stop taking input through their
  // CanvasGroup.
  if (engine::Rigidbody* body = PlayerVehicleBody()) body->drag = 5.f;
  if (engine::CarController* vehicle = PlayerVehicle()) vehicle->canControl = false;
  TUiManager* hud = LevelHud();
  engine::CanvasGroup* controls =
      hud && hud->rccCanvas ? hud->rccCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
  if (controls) {
    controls->blocksRaycasts = false;
    controls->interactable = false;
  }
}

// A kinematic body ignores forces, so the bus neither rolls on nor gets pushed during the fade.
// OnFuelFull undoes both settings.
void TBusManager::StopBusWithKinamatics() {
  if (engine::Rigidbody* body = PlayerVehicleBody()) body->isKinematic = true;
  if (engine::CarController* vehicle = PlayerVehicle()) vehicle->canControl = false;
}

void TBusManager::PlayHorn(int a) {
  if (!hornAD) {
    LogSceneDataError(*this, "hornAD", "is not set; no horn");
    return;
  }
  // The sign is tested before the cast, since -1 would turn into a huge index. With three horns, 0
  // to 2 pass, provided the slot holds a clip.
  if (a < 0 || a >= static_cast<int>(horns.size()) || !horns[static_cast<std::size_t>(a)]) {
    LogSceneDataError(*this, "horns", "has no horn " + std::to_string(a) + "; no horn");
    return;
  }
  hornAD->SetClip(horns[static_cast<std::size_t>(a)]);
  hornAD->Play();
}

}  // namespace game
