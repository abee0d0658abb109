#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadSceneManager;

// One level button of the map.
struct LevelData {
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> btnStatusImage;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::GameObject> highlighter;
};

// How the map looks for one mode: its backdrop and the sprites of its tiles.
struct LevelMapLook {
  std::string backdrop;
  std::string selectedSprite;
  std::string completedSprite;
  std::string lockedSprite;
  std::string rewardSprite;
};

// The level map: a mode panel, then the level buttons of the chosen mode.
// With u the newest playable level of the mode ("UnlockedCityLevels" or
// "UnlockedOffRoadLevels"), levels below u are completed, u is playable and
// glows, u + 1 is unlocked by a rewarded video, later levels are locked.
class LevelSelection : public engine::Component {
 public:
  const char* KindName() const override { return "LevelSelection"; }

  engine::Ref<engine::Text> topCash;
  engine::Ref<engine::GameObject> modePanel;
  engine::Ref<engine::CanvasGroup> modeCanvasGroup;
  engine::Ref<engine::GameObject> LevelPanel;
  engine::Ref<engine::CanvasGroup> LevelsCG;
  engine::Ref<engine::Animator> transAnimator;
  engine::Ref<LoadSceneManager> loading;
  std::vector<LevelData> Levels;
  int tempUnlockedLevels = 0;
  std::string selectedSprite;
  std::string completedSprite;
  std::string lockedSprite;
  std::string rewardSprite;
  int currentSelectedLvl = 0;
  // How many levels each mode has (City, OffRoad); buttons past the count are
  // hidden and refused. Empty, or a mode without an entry: every button is a level.
  std::vector<int> levelsPerMode;
  // The map's backdrop and each mode's look (City, OffRoad); the level panel
  // takes the selected mode's, the mode panel shows `modePanelBackdrop`. A mode
  // without a look keeps the sprites above.
  engine::Ref<engine::Image> background;
  std::string modePanelBackdrop;
  std::vector<LevelMapLook> modeLooks;

  void Start() override;

  void ModeClick(int mode);
  void LevelBtnClick(int index);
  void LevelToModePAnel();
  void BackToMainMenu();
  void CloseUnderDevelopMent();
  void CustomAnalytics(const std::string& eventName);
  void OpenUrl(const std::string& url);

  void SetLevelBtnStatus();
  // The reward of the unlock video.
  void LevelClickReward();

 private:
  engine::Routine ModeToLevels();
  engine::Routine LevelsToMode();
  engine::Routine StartLoading();
  void PlayTransition(const char* state);
  void SetButtonSprite(int index, const std::string& sprite);
  // The backdrop and tile sprites of the selected mode.
  void ApplyModeLook();
  bool IsLevel(int index) const;
  // The buttons that are levels of the selected mode.
  int LevelCount() const;
};

}  // namespace game
