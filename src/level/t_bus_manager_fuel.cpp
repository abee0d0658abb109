// The bus side of a fuel stop: parked at the pump under the station's cut
// scene, and handed back once the tank is full.

#include "level/t_bus_manager.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_fuel_station.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/paths/path_walk_animator.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigidbody.h"
#include "state/sound_manager.h"

namespace game {

namespace {

// Null when there is no current level as well as when the level has no station.
TFuelStation* LevelFuelStation() {
  TLevelManager* level = CurrentLevel();
  return level ? level->fuelStation.get() : nullptr;
}

// Switches the whole canvas off and on, whereas StopTheBus leaves it visible and only blocks its
// input.
void SetDrivingControlsActive(bool active) {
  if (TUiManager* hud = LevelHud(); hud && hud->rccCanvas) hud->rccCanvas->SetActive(active);
}

}  // namespace

// Runs as the fade's listener, or directly when there is no fader. It expects
// StopBusWithKinamatics to have frozen the bus already.
void TBusManager::ChangeBusPositionAtGasStation() {
  TFuelStation* station = LevelFuelStation();
  if (!station) {
    LogSceneDataError(*this, "TLevelManager.fuelStation", "is not set; the bus is handed back at once");
    // OnFuelFull lifts the freeze, so a level without a station still gives the bus back.
    OnFuelFull();
    return;
  }
  engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  // Position and rotation are set together or not at all. The message names the missing half: the
  // parking spot if there is a body, otherwise the body itself.
  if (body && station->fuelstationBusPos) {
    body->MovePosition(station->fuelstationBusPos->transform().position());
    body->MoveRotation(station->fuelstationBusPos->transform().rotation());
  } else {
    LogSceneDataError(*station, body ? "fuelstationBusPos" : "bus rigidbody",
                      "is not set; the bus stays where it stopped");
  }

  if (station->petrolPumpcam) station->petrolPumpcam->gameObject().SetActive(true);
  if (TGameManager* gm = LevelGameManager()) gm->ActiveCineCam(true);
  SetDrivingControlsActive(false);
  PlayLevelStoryBoard(ActiveStoryBoard);

  // Nothing in this method calls StartFueling; the refuelling depends on this scene being switched
  // on.
  if (station->fuelFillingScene)
    station->fuelFillingScene->SetActive(true);
  else
    LogSceneDataError(*station, "fuelFillingScene", "is not set; nothing will start the refuelling");
  if (station->ma_worker) station->ma_worker->SetEnabled(true);
}

// Reverses the parking step: gauge, cameras and cut scene go off before the controls come back. It
// is also called when the station is missing, so the station is tested again here.
void TBusManager::OnFuelFull() {
  if (TUiManager* hud = LevelHud(); hud && hud->fuelImageCOntainer) hud->fuelImageCOntainer->SetActive(false);
  if (TGameManager* gm = LevelGameManager()) gm->DeactiveCineCam();
  PlayLevelStoryBoard(DeactiveStoryBoard);

  if (TFuelStation* station = LevelFuelStation()) {
    if (station->petrolPumpcam) station->petrolPumpcam->gameObject().SetActive(false);
    if (station->fuelFillingScene) station->fuelFillingScene->SetActive(false);
  }
  SetDrivingControlsActive(true);

  // Both settings from StopBusWithKinamatics have to be undone; with either one left, the bus
  // could not be driven.
  if (engine::Rigidbody* body = PlayerVehicleBody()) body->isKinematic = false;
  if (engine::CarController* vehicle = PlayerVehicle()) vehicle->canControl = true;

  // After a refuel the drop-off stop opens.
  TLevelManager* level = CurrentLevel();
  // The first dropPoint is the level's component and the second is the zone object it holds, so
  // both are tested.
  if (level && level->dropPoint && level->dropPoint->dropPoint)
    level->dropPoint->dropPoint->SetActive(true);
  else
    LogSceneDataError(*this, "TLevelManager.dropPoint", "has no drop-off zone to open");

  if (SoundManager::Instance) SoundManager::Instance->PlayVoicebyID(SoundManager::TankFull, 0.f);
}

}  // namespace game
