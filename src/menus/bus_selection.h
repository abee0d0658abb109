#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MainMenu;

// One bus of the garage; its position in the list is the bus index of every
// saved key ("Vehicle0", "TryVehicle3").
struct Vehicle {
  std::string name;
  engine::Ref<engine::GameObject> vehicle;
  engine::Ref<engine::Animator> busDoor;  // "doorOpen", "doorClose"
  // The object whose tweens carry the ids "busActive" (drive in) and "busDeactive" (drive out).
  engine::Ref<engine::GameObject> busTween;
  int price = 0;
  float speed = 0.f;  // the four ratings, 0 to 1
  float brake = 0.f;
  float handling = 0.f;
  float controls = 0.f;
};

// The bus garage, a screen of the main menu scene: one bus at a time, driven
// in and out by Next and Previous, with its ratings and price. An owned or
// tried bus can be selected; an unowned one bought with coins or, when the
// remote switch allows, tried for one level after a rewarded video.
class BusSelection : public engine::Component {
 public:
  static constexpr float kInputBlockSeconds = 2.7f;
  static constexpr double kBusOutSeconds = 1.3;
  static constexpr double kStatusCheckDelay = 0.1;
  static constexpr double kTrialStatusDelay = 0.5;
  static constexpr const char* kBusActive = "busActive";
  static constexpr const char* kBusDeactive = "busDeactive";

  const char* KindName() const override { return "BusSelection"; }

  engine::Ref<engine::GameObject> busSelectionPanel;
  int currentVehicle = 0;
  std::vector<Vehicle> vehicles;
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::GameObject> priceObject;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::GameObject> TryBtn;
  engine::Ref<engine::Image> Speed;
  engine::Ref<engine::Image> brake;
  engine::Ref<engine::Image> handling;
  engine::Ref<engine::Image> controls;
  engine::Ref<engine::GameObject> notEnoughPanel;
  engine::Ref<engine::CanvasGroup> canvasgroup;
  engine::Ref<engine::AudioSource> busInAD;
  engine::Ref<engine::AudioSource> busOutAD;
  std::shared_ptr<engine::AudioClip> busInSound;
  std::shared_ptr<engine::AudioClip> busOutSound;
  engine::Ref<MainMenu> mainMenu;
  bool IsTryVehicleOn = false;

  void MyStart();
  void CheckVehicleStatus(int index);
  void CheckVehicleStatus();
  void NextClick();
  void PrevClick();
  void Buy();
  void CloseNotEnough();
  void TryItClick();
  void SelectVehicle();
  void OpenBusDoor();
  void CloseBusDoor();
  void PlayDoorSound();

  // The reward of the try-it video for a bus.
  void TryVehicleReward(int index);
  // The shown bus's model, or null.
  engine::GameObject* CurrentVehicleObject() const;
  // Next and Previous are blocked while a bus drives out and in.
  bool InputBlocked() const { return blocking_; }

  static std::string OwnedKey(int index);
  static std::string TrialKey(int index);

 private:
  bool ValidIndex(int index) const;
  const Vehicle* Current() const;
  void ShowVehicle(int index);
  void BlockInput();
  void StepVehicle(int step);
  engine::Routine BlockInputRoutine();
  engine::Routine ChangeVehicle(int step);
  engine::Routine StatusCheckAfter(double seconds);
  engine::Routine OpenDoorNextStep();

  bool blocking_ = false;
};

}  // namespace game
