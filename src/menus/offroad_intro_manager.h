#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Animator;
class GameObject;
class Light;
class Material;
class TweenAnimation;
}  // namespace engine

namespace game {

class LoadSceneManager;
class StoryBoard;
class UIFader;

// The off-road intro's controller. The cut-scene player's markers call its
// lighting, fade, transition and camera-shake operations; its buttons skip
// the intro, directly or, when the remote setting asks for it, by watching a
// rewarded video while the cut scene all but stops. Leaving always plays
// "TransIn" and loads the weather picker 1 s later.
class OffroadIntroManager : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kLeaveDelay = 1.f;
  static constexpr float kSkipOfferTimeScale = 0.001f;
  static constexpr float kAdFailedNoticeSeconds = 2.f;
  static constexpr const char* kSkipRemoteSetting = "RewaredIntroCutScene";
  static constexpr const char* kNextScene = "WeatherSelection";
  static constexpr const char* kTransIn = "TransIn";
  static constexpr const char* kTransOut = "TransOut";
  static constexpr const char* kTransInOut = "TransInOut";

  const char* KindName() const override { return "OffroadIntroManager"; }

  engine::Ref<UIFader> fader;
  engine::Ref<StoryBoard> storyboard;
  engine::Ref<engine::GameObject> watchAdPanel;
  engine::Ref<engine::GameObject> AdnotAvaileblePAnel;
  engine::Ref<engine::Animator> trasitionAnimator;
  engine::Ref<engine::TweenAnimation> startcamshake;
  std::shared_ptr<engine::Material> dayskybox;
  glm::vec4 dayfogColor{0.7f, 0.75f, 0.8f, 1.f};
  glm::vec4 daylightColor{1.f, 0.96f, 0.88f, 1.f};
  std::shared_ptr<engine::Material> raintskybox;
  glm::vec4 rainfogColor{0.4f, 0.43f, 0.47f, 1.f};
  glm::vec4 rainLightColor{0.55f, 0.6f, 0.68f, 1.f};
  engine::Ref<engine::Light> directionallight;
  engine::Ref<LoadSceneManager> loading;

  void Start() override;

  void ClickSkippBtn();
  void WatchVideoToSkipp();
  void ShowREwardedVideo();
  void ClickLaterBtn();
  void LoadNextScene();
  void Startbus();
  void ActiveDayLightSetting();
  void RainyEnvironmentActive();
  void FadeIN();
  void FadeOUT();
  void FadeInOut(float duration);
  void TransitionPlayTransIn();
  void TransitionPlayTransOut();
  void TransitionPlayTransInOut();
  // The skip video's failure action: the intro's own not-available notice.
  void ActiveAdFailedPanel();

  // The way out has begun (a skip or the intro's end); Skip does nothing more.
  bool IsLeaving() const { return leaving_; }

 private:
  engine::Routine LeaveAfterTransition();
  engine::Routine AdFailedPanelRoutine();
  void ApplyLighting(const std::shared_ptr<engine::Material>& sky, const glm::vec4& light, const glm::vec4& fog);
  void PlayTransition(const char* state);

  bool leaving_ = false;
};

}  // namespace game
