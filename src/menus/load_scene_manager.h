#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

namespace game {

// The loading screen each menu and level scene carries, on an object that
// starts inactive. A screen that leaves its scene sets nextSceneName (and
// ShowInter when it has just asked for an interstitial), then activates the
// object: that alone loads the next scene behind the bar, shows the load's
// banners, and lets the new scene replace this one once the bar is full.
class LoadSceneManager : public engine::Component {
 public:
  const char* KindName() const override { return "LoadSceneManager"; }

  engine::Ref<engine::Image> filler_image;
  bool Is_filling = false;
  std::string nextSceneName;
  std::shared_ptr<engine::AsyncOperation> asyncLoad;
  float speed = 1.f;
  bool ShowInter = false;

  void OnEnable() override;
  void Update() override;

 private:
  void ShowLoadingBanners();
  // Lets the loaded scene replace this one a moment after the bar is full.
  engine::Routine Loaded();

  float barFill_ = 0.f;  // the bar's value, kept also when the scene gives no bar
  bool activating_ = false;
};

}  // namespace game
