#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>

namespace engine {
class Animator;
class DailyRewards;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BusSelection;
class LoadSceneManager;

// Which screen of the main menu scene is up.
enum class ActiveScreen : int { MainMenu = 0, BusSelection = 1 };

// The main menu scene's controller: the first-run coins, the start cut scene
// when the menu is reached from the splash, the daily-reward offer, and the
// main menu screen with Start (the garage, in the same scene), Settings,
// Exit, free coins and the focus mode in which the menu steps aside while the
// player orbits the camera around the bus.
class MainMenu : public engine::Component {
 public:
  static constexpr int kFirstRunCash = 200;
  static constexpr int kFreeCoins = 500;
  static constexpr const char* kScreenCover = "ScreenChnageTransIn";
  static constexpr const char* kScreenUncover = "ScreenChnageTransOut";

  const char* KindName() const override { return "MainMenu"; }

  engine::Ref<engine::GameObject> topCash;
  engine::Ref<engine::Text> CashText;
  engine::Ref<engine::GameObject> mainMenuPanel;
  engine::Ref<engine::GameObject> focusPanel;
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> exitPanel;
  engine::Ref<LoadSceneManager> loading;
  engine::Ref<engine::GameObject> bsCamera;
  engine::Ref<engine::GameObject> mmCamera;
  engine::Ref<engine::GameObject> rotationalCam;
  engine::Ref<engine::GameObject> StartCutScene;
  engine::Ref<engine::GameObject> skippBtn;
  engine::Ref<engine::GameObject> busSelectionPanel;
  engine::Ref<engine::GameObject> timelineBus;
  engine::Ref<engine::Animator> transAnimator;
  engine::Ref<BusSelection> busSelection;
  ActiveScreen activeScreen = ActiveScreen::MainMenu;
  engine::Ref<engine::GameObject> mobileDrag;
  // The menu reads only how many daily rewards can be claimed now.
  engine::Ref<engine::DailyRewards> dailyRewards;
  engine::Ref<engine::GameObject> DailyRewardPanel;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void StartButtonClick();
  void SettingOpen();
  void ExitClick();
  void QuitApp();
  void NoQuit();
  void ClickFreeCoins();
  // The free-coins reward.
  void Add500Coin();
  void OnClickDailyReward();
  void ClickSkippScene();
  void AfterCutScene();
  void ActiveMainMenuScreen();
  void BusSelectionToMenu();
  void ActiveFocusPanel(bool value);
  void RotationalPanelIsActive(bool value);
  void OpenUrl(const std::string& url);
  void My_Debug(const std::string& text);

  // The start cut scene when the menu comes from the splash, else the menu at once.
  void ActiveCutScene();
  // The menu after the cut scene: the daily-reward panel when a reward is claimable, else the menu screen.
  void AfterCutsceneInterstitial();
  // Writes the saved balance into CashText.
  void ShowCash();

  // A screen change (to the garage or back) is under way.
  bool IsChangingScreen() const { return changingScreen_; }

 private:
  engine::Routine MenuToBusSelection();
  engine::Routine BusSelectionToMainMenu();
  void PlayTransition(const char* state);
  // Whether the daily-reward component has a reward to claim now.
  bool DailyRewardClaimable() const;

  bool changingScreen_ = false;
  int shownCash_ = 0;  // the balance CashText shows
};

}  // namespace game
