#pragma once

// The level's registry and start: reads the saved mode, level and bus,
// paints the bus, picks and activates the level object, and switches between
// the driving camera and the cinematic camera. Other level classes reach the
// bus, the level object, the cameras and the coin counter through Instance.

#include "level/t_passenger.h"

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class TweenAnimation;
class VehicleCamera;
}  // namespace engine

namespace game {

class TBusManager;
class TLevelManager;

class TGameManager : public engine::Component {
 public:
  // The values of `currentMode` (saved as "SelectedMode").
  static constexpr int kCityMode = 0;
  static constexpr int kOffRoadMode = 1;
  // The camera-mode counter value that drives through `staticCam`.
  static constexpr int kStaticCameraMode = 2;

  const char* KindName() const override { return "TGameManager"; }

  // The manager of the level scene in play; null once its scene is gone.
  static inline engine::Ref<TGameManager> Instance;

  engine::Ref<engine::GameObject> rccCam;
  engine::Ref<engine::VehicleCamera> rcc_Camera;
  engine::Ref<engine::GameObject> staticCam;
  engine::Ref<engine::TweenAnimation> rccCamShake;
  engine::Ref<engine::GameObject> cineCam;
  engine::Ref<engine::Camera> topDownCam;
  engine::Ref<engine::Camera> ChallanCamera;
  engine::Ref<engine::ParticleSystem> coinsCollectVfx;
  std::vector<engine::Ref<engine::GameObject>> busses;
  engine::Ref<engine::GameObject> bus;
  engine::Ref<engine::MeshRenderer> busMesh;
  engine::Ref<engine::MeshRenderer> doorMesh;
  std::vector<std::shared_ptr<engine::Material>> busMat;
  engine::Ref<TBusManager> busManager;
  std::vector<PassengerTemplate> passengerPrefebs;
  std::vector<engine::Ref<TPassenger>> passengers;
  bool testing = false;
  int currentMode = kCityMode;
  int currentLevel = 0;
  std::vector<engine::Ref<TLevelManager>> levels;
  std::vector<engine::Ref<TLevelManager>> CityLevels;
  engine::Ref<TLevelManager> levelManager;
  int collectedCoins = 0;
  engine::Ref<engine::GameObject> objtoDemolish;
  bool ispressurebrake = false;
  engine::Ref<engine::AudioSource> CrowdwalkingLoop;
  // Reference only; the culling component reads it.
  engine::Ref<engine::Component> cameraculling;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ActiveCineCam(bool val);
  void DeactiveCineCam();
  void RccCamShake();

 private:
  // staticCam while the camera-mode counter is 2, else rccCam; read at each call.
  engine::GameObject* DrivingCamera() const;
  void PaintWithSelectedVehicle(engine::MeshRenderer* renderer, std::string_view field);
  void ShowLevelBanners();
};

}  // namespace game
