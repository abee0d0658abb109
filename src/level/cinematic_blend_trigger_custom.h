#pragma once

// A longer cut-scene zone (a train passing, a view of the road ahead): the
// overlay comes in first, a second later the cinematic camera shows
// `cMListBlend` for `sceneTime` seconds, then a 2 s fade hands the bus back.
// With `stopBus` the bus is held (drag 5) until the fade starts. It fires
// once: its parent goes off on the return.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace engine {
class BlendListCamera;
class Collider;
}  // namespace engine

namespace game {

class CinematicBlendTriggerCustom : public engine::Component {
 public:
  static constexpr float kHeldDrag = 5.f;
  static constexpr float kDrivingDrag = 0.01f;
  static constexpr double kOverlayLead = 1.0;    // s of overlay before the camera cuts away
  static constexpr float kStoryBoardFade = 2.f;  // s of each half of the closing fade

  const char* KindName() const override { return "CinematicBlendTriggerCustom"; }

  engine::Ref<engine::BlendListCamera> cMListBlend;
  bool stopBus = true;
  bool slowBus = false;
  engine::Signal<> onTriggerEnter;
  float sceneTime = 22.f;
  engine::Signal<> onCompleteView;

  void OnTriggerEnter(engine::Collider& other) override;

  void BackToGame();
  void ShowInterstitial();

  bool playing() const { return playing_; }

 private:
  engine::Routine ChangeView();

  bool playing_ = false;
};

}  // namespace game
