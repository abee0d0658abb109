#include "level/t_ui_manager.h"

#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/ui/image.h"
#include "state/sound_manager.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

namespace {

constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kGreen{0.f, 1.f, 0.f, 1.f};
constexpr float kPressureBrakeArmSpeed = 30.f;     // km/h: braking above it arms the hiss
constexpr float kPressureBrakeReleaseSpeed = 5.f;  // km/h: releasing below it plays it
constexpr float kAcceleratorDrag = 0.01f;
constexpr float kCoastDrag = 0.25f;

void Tint(const engine::Ref<engine::Image>& image, const glm::vec4& colour) {
  if (image) image->color = colour;
}

engine::AudioSource* ReverseSound() {
  TGameManager* manager = TGameManager::Instance.get();
  if (!manager || !manager->busManager) return nullptr;
  return manager->busManager->reverceSound.get();
}

void PlayGearSound() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySfxbyID(SoundManager::ChnageGaer);
}

// The player bus's speed in km/h, or none.
bool VehicleSpeed(float& speed) {
  engine::CarController* vehicle = engine::CarController::ActivePlayerVehicle();
  if (!vehicle) return false;
  speed = vehicle->speed();
  return true;
}

}  // namespace

// Gears.

void TUiManager::PressD() {
  Tint(RGearBTn, kWhite);
  Tint(DGearBTn, kGreen);
  if (engine::AudioSource* beep = ReverseSound()) beep->Stop();
  PlayGearSound();
}

void TUiManager::PressR() {
  Tint(RGearBTn, kGreen);
  Tint(DGearBTn, kWhite);
  if (engine::AudioSource* beep = ReverseSound()) beep->Play();
  PlayGearSound();
}

// Pedals. A hard stop (brake pressed above 30 km/h, released below 5 km/h)
// ends with the air-brake hiss; a release while still rolling keeps it armed.

void TUiManager::OnPressBrake() {
  float speed = 0.f;
  TGameManager* manager = GameManager("OnPressBrake");
  if (manager && VehicleSpeed(speed) && speed > kPressureBrakeArmSpeed) manager->ispressurebrake = true;
}

void TUiManager::OnBrakeRelease() {
  float speed = 0.f;
  TGameManager* manager = GameManager("OnBrakeRelease");
  if (!manager || !manager->ispressurebrake || !VehicleSpeed(speed) || speed >= kPressureBrakeReleaseSpeed) return;
  if (SoundManager::Instance) SoundManager::Instance->PlaySfxbyID(SoundManager::pressureBake);
  manager->ispressurebrake = false;
}

void TUiManager::OnPressRaceBtn() { SetVehicleDrag(kAcceleratorDrag, "OnPressRaceBtn"); }

// Released, the bus coasts to a stop.
void TUiManager::OnUnPressRaceBtn() { SetVehicleDrag(kCoastDrag, "OnUnPressRaceBtn"); }

// Control type: 0 steering wheel, 1 buttons, 2 tilt. Not saved.
void TUiManager::ChnageControl(int a) {
  switch (a) {
    case 2:
      RCCSettings().SetMobileControlType(engine::MobileControlType::Tilt);
      break;
    case 1:
      RCCSettings().SetMobileControlType(engine::MobileControlType::Buttons);
      break;
    case 0:
      RCCSettings().SetMobileControlType(engine::MobileControlType::SteeringWheel);
      break;
    default:
      engine::Log::Warning("TUiManager.ChnageControl: " + std::to_string(a) +
                           " is not a control type (0 wheel, 1 buttons, 2 tilt); nothing changes");
      break;
  }
}

}  // namespace game
