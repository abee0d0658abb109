#pragma once

// The in-level HUD: the driving controls' canvas, the door buttons, hints,
// gear and pedal feedback, the control-type switch, and the panels that end
// or interrupt a level (pause, level complete) with their Next, Restart and
// Home flows, their adverts, banners and analytics events. One per level
// scene, reached through Instance.
//
// The implementation is split by area: t_ui_manager.cpp (creation,
// cinematics, bus control, hints, sounds), t_ui_manager_doors.cpp,
// t_ui_manager_controls.cpp (gears, pedals, control type),
// t_ui_manager_pause.cpp, t_ui_manager_outcome.cpp (level complete, Next,
// Restart, Home) and t_ui_manager_challan.cpp (the speeding fine).

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class TweenAnimation;
class VehicleSettings;
}  // namespace engine

namespace game {

class CompletePanel;
class LoadSceneManager;
class StoryBoard;
class TGameManager;
class UIFader;

class TUiManager : public engine::Component {
 public:
  // The pause screen slows the game almost to a stop rather than to 0.
  static constexpr float kPausedTimeScale = 0.0001f;
  // Game seconds between the drop-off door opening and the complete panel.
  static constexpr float kLevelCompleteDelay = 7.f;

  const char* KindName() const override { return "TUiManager"; }

  // The HUD of the level scene being played; null between levels.
  static inline engine::Ref<TUiManager> Instance;

  engine::Ref<engine::GameObject> rccCanvas;
  engine::Ref<engine::GameObject> otherCanvas;
  engine::Ref<engine::GameObject> ControlBtns;
  engine::Ref<engine::GameObject> startKillBtn;
  engine::Ref<StoryBoard> storyBoard;
  engine::Ref<UIFader> UIfader;
  engine::Ref<engine::GameObject> topDownCamIamge;
  engine::Ref<engine::GameObject> topDownCamIndicator;
  engine::Ref<engine::Text> subtitle;
  engine::Ref<engine::GameObject> hintLarge;
  engine::Ref<engine::Text> hintLargeTxt;
  engine::Ref<engine::Button> largeHintCloseBtn;
  engine::Ref<engine::GameObject> hintsmall;
  engine::Ref<engine::Text> hintSmallTxt;
  engine::Ref<engine::Button> doorOpenBtn;
  engine::Ref<engine::Button> doorCloseBtn;
  engine::Ref<engine::Image> DGearBTn;
  engine::Ref<engine::Image> RGearBTn;
  engine::Ref<engine::TweenAnimation> addCoinImage;
  engine::Ref<engine::GameObject> DropsEffectScreen;
  engine::Ref<engine::Image> challanImage;
  engine::Ref<engine::GameObject> ChallanPanel;
  engine::Ref<engine::Text> challanSpeedText;
  engine::Ref<engine::GameObject> fuelImageCOntainer;
  engine::Ref<engine::Image> FuelFiller;
  engine::Ref<engine::GameObject> PanelPause;
  engine::Ref<engine::GameObject> LevelCompletePanel;
  engine::Ref<CompletePanel> completePaneScript;
  engine::Ref<engine::GameObject> LevelFailPanel;
  engine::Ref<LoadSceneManager> loading;
  // The vehicle package's settings, fetched on first use of RCCSettings.
  engine::VehicleSettings* RCCSettingsInstance = nullptr;
  int currentmusic = 1;

  engine::VehicleSettings& RCCSettings();

  void Awake() override;
  void OnDestroy() override;

  // Called by the level's other parts.
  void ActiveCinematics();
  void DeactiveCinematics();
  void DeactiveStoryBoardWithFader(float duration);
  engine::Routine DeactiveStoryBoardWithFaderCoroutine(float duration);
  void ActiveBusControl();
  void ActiveBusControl(int voice, float voiceDelay);
  void ShowSmallHint(std::string a);
  void PlayVoiceWithDelay(int a, float delay);
  void LevelComplete();

  // Bound to the HUD's buttons and scene events.
  void DoorOpenClick();
  void DoorCloseClick();
  void PressD();
  void PressR();
  void OnPressBrake();
  void OnBrakeRelease();
  void OnPressRaceBtn();
  void OnUnPressRaceBtn();
  void PlayBusHorn(int a);
  void ChnageControl(int a);
  void RadioBtnClick();
  void StartBGMusic();
  void PlayUIClickSound(int a);
  void PlayVoiceOnEngineStart();
  void GamePause();
  void ResumeGame();
  void Restart();
  void Next();
  void Home();
  void ShowLargeHintPanel(std::string a, bool stopBus, engine::GameObject* indicator);
  void HideLargeHint(bool stopbus, engine::GameObject* indicator);
  int GetMaxLevel();

  // The speeding fine: paid by a rewarded video, then the drive resumes.
  void PlayChalanWithReward();
  void PayChallan();
  void AfterPayChallan();

  // Continuations of the complete and pause flows (also the interstitials' close callbacks).
  void ActiveCompletePanel();
  void ActivePauseScreen();

  // Started by LevelComplete: the wait before the complete panel.
  engine::Routine LevelCompeleteCo();

 private:
  // The level's registry, or null (logged once per operation that needs it).
  static TGameManager* GameManager(const char* operation);
  // The player bus's rigid body drag, when there is a bus.
  static void SetVehicleDrag(float drag, const char* operation);
  // The complete and pause panels' banners: HideAllBanner, the two-banner
  // choice, then the bottom-left banner.
  static void ShowPanelBanners();

  // Leaving the level: true (logged) when a move is already under way, so a
  // second tap neither logs again nor advances the level twice.
  bool LeavingAlready(const char* operation) const;
  void SetNextScene(const std::string& sceneName);
  // Asks for the loading interstitial when the switch is on; tells the loading screen.
  void RequestLeavingInterstitial(const char* remoteSwitch);
  // Starts the loading screen; without one, loads the next scene directly.
  void LoadingAfterRestart_Inetr();

  bool levelCompleting_ = false;
  bool rewardCredited_ = false;
  std::string fallbackSceneName_;
};

}  // namespace game
