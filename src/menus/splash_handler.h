#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The splash screen the game opens with: 3 s of splash picture, 1 s of the
// loading panel, then "Profile" loads behind the bar and replaces the splash
// once the bar is full. Every start marks "FromSplash", so the first main
// menu visit of a run plays its cut scene.
class Splash_handler : public engine::Component {
 public:
  const char* KindName() const override { return "Splash_handler"; }

  static constexpr const char* kFirstSceneName = "Profile";

  engine::Ref<engine::GameObject> splash;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::Image> filler_image;
  bool Is_filling = false;
  std::shared_ptr<engine::AsyncOperation> asyncLoad;

  void Start() override;
  void Update() override;
  // Hides the splash picture and shows the loading panel.
  void StartLoading();

 private:
  engine::Routine LevelLoading();
  engine::Routine LoadAsyncScene();
  engine::Routine Loaded();

  float barFill_ = 0.f;  // the bar's value, kept also when the scene gives no bar
  bool activating_ = false;
};

}  // namespace game
