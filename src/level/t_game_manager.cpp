/*
 * Sets up a level scene from the saved choices and later switches its cameras. Start reads mode,
 * vehicle and level from PlayerPrefs, paints the bus, and then activates one TLevelManager, so
 * bus, busManager and levelManager are already filled in when that object wakes and reaches them
 * through Instance. A missing scene reference is logged and its step left out, so the rest of the
 * level still starts. The camera methods serve other level classes afterwards, such as TUiManager
 * once a fine is paid.
 */
#include "level/t_game_manager.h"

#include "level/scene_data_log.h"
#include "level/t_bus_manager.h"
#include "level/t_level_manager.h"

#include "ads/ads_calling.h"
#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/packages/tweens/tweens.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/services/analytics_service.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "state/analytics_event_names.h"
#include "state/sound_manager.h"

#include <string>

namespace game {

void TGameManager::Awake() { Instance = this; }

void TGameManager::OnDestroy() {
  // During a scene change the next manager's Awake may already have replaced Instance; the
  // comparison keeps the old one from clearing it.
  if (Instance.get() == this) Instance = nullptr;
}

void TGameManager::Start() {
  using engine::PlayerPrefs;
  // With testing set, the mode and level stored on the component are used; the vehicle still comes
  // from the save.
  if (!testing) currentMode = PlayerPrefs::GetInt("SelectedMode");

  bus = busses.empty() ? nullptr : busses.front();
  if (!bus) LogSceneDataError(*this, "busses", "has no first bus; the level runs without a bus");
  busManager = bus ? bus->GetComponent<TBusManager>() : nullptr;
  // Testing bus as well keeps a missing bus from being reported twice.
  if (bus && !busManager) LogSceneDataError(*this, "bus", "has no TBusManager; stops will not work");

  PaintWithSelectedVehicle(busMesh.get(), "busMesh");
  PaintWithSelectedVehicle(doorMesh.get(), "doorMesh");

  // The one-level try-out of the selected bus is used up by starting a level.
  PlayerPrefs::SetInt("TryVehicle" + std::to_string(PlayerPrefs::GetInt("SelectedVehicle")), 0);

  if (!testing) currentLevel = PlayerPrefs::GetInt("SelectedLevel");

  const bool city = currentMode == kCityMode;
  if (city && SoundManager::Instance) SoundManager::Instance->StopBGMusic();
  // Any mode other than kCityMode, even an unexpected saved value, selects the off-road list.
  const std::vector<engine::Ref<TLevelManager>>& array = city ? CityLevels : levels;
  const char* arrayName = city ? "CityLevels" : "levels";
  const char* prefix = city ? "Start_CityLevel_" : "Start_OffRoadLevel_";

  // With ten levels, a saved 10 becomes 0. The field itself is corrected, so the analytics event
  // and TUiManager's unlock check refer to the level really played. An empty list is handled below
  // by a null levelManager.
  if (!array.empty() && (currentLevel < 0 || currentLevel >= static_cast<int>(array.size()))) {
    LogSceneDataError(*this, arrayName,
                      "has no level " + std::to_string(currentLevel) + " (it holds " + std::to_string(array.size()) +
                          "); playing level 0");
    currentLevel = 0;
  }
  levelManager = array.empty() ? nullptr : array[static_cast<std::size_t>(currentLevel)];
  if (!levelManager) LogSceneDataError(*this, arrayName, "has no level object for this level; nothing is played");

  if (engine::PlatformServices* services = engine::PlatformServices::Get())
    services->analytics().LogEvent(AnalyticsEventNames::LevelEvent(prefix, currentLevel));

  if (levelManager) levelManager->gameObject().SetActive(true);

  if (SoundManager::Instance) SoundManager::Instance->GameResumeSoundSetting();
  ShowLevelBanners();
}

void TGameManager::PaintWithSelectedVehicle(engine::MeshRenderer* renderer, std::string_view field) {
  const int s = engine::PlayerPrefs::GetInt("SelectedVehicle");
  if (!renderer) {
    LogSceneDataError(*this, field, "is not set; the bus keeps its paint");
    return;
  }
  // With three paints, 0 to 2 pass and 3 is logged. The range tests must come first, since they
  // guard the element access.
  if (s < 0 || s >= static_cast<int>(busMat.size()) || !busMat[static_cast<std::size_t>(s)]) {
    LogSceneDataError(*this, "busMat", "has no paint for bus " + std::to_string(s) + "; the bus keeps its paint");
    return;
  }
  // The bus's colour and finish; body and door keep their own name and pattern.
  renderer->material(0).Repaint(*busMat[static_cast<std::size_t>(s)]);
}

void TGameManager::ShowLevelBanners() {
  AdsCalling* ads = AdsCalling::Instance.get();
  if (!ads) return;
  // Clears earlier banners before one of the two layouts goes up: a left and right pair, or a
  // single adaptive banner.
  ads->HideAllBanner();
  if (AdsCalling::IsSwitchOn("BannerTopLeft")) {
    ads->ShowLeftBanner();
    ads->ShowRightBanner();
  } else {
    ads->ShowAdaptiveBanner();
  }
}

// Falls back to rccCam when rcc_Camera is unset; the result can be null, so callers check it.
engine::GameObject* TGameManager::DrivingCamera() const {
  const bool useStatic = rcc_Camera && rcc_Camera->cameraMode() == kStaticCameraMode;
  return useStatic ? staticCam.get() : rccCam.get();
}

void TGameManager::ActiveCineCam(bool val) {
  if (engine::GameObject* driving = DrivingCamera())
    driving->SetActive(!val);
  else
    LogSceneDataError(*this, "rccCam/staticCam", "is not set; only the cinematic camera is switched");
  if (cineCam)
    cineCam->SetActive(val);
  else
    LogSceneDataError(*this, "cineCam", "is not set");
}

// Ends in the same state as ActiveCineCam(false), but accepts a missing cineCam silently.
void TGameManager::DeactiveCineCam() {
  if (engine::GameObject* driving = DrivingCamera())
    driving->SetActive(true);
  else
    LogSceneDataError(*this, "rccCam/staticCam", "is not set; only the cinematic camera is switched");
  if (cineCam) cineCam->SetActive(false);
}

void TGameManager::RccCamShake() {
  if (!rccCamShake) {
    LogSceneDataError(*this, "rccCamShake", "is not set; no shake");
    return;
  }
  engine::Tweens::Restart(rccCamShake->gameObject(), "shakeCamera");
}

}  // namespace game
