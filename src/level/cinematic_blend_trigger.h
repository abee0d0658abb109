#pragma once

// A road zone that takes the camera away from the bus for a short cut scene:
// the bus is slowed, the cinematic camera shows `cMListBlend` for `sceneTime`
// seconds, and at the opaque moment of a fade the bus is handed back and an
// in-game interstitial may show. It fires once: its parent goes off on the
// return.
//
// `onCompleteWithDelay` fires 4 s after the cut scene ends. Its wait runs on
// the level's game manager, because the return (1.4 s into that wait)
// switches the trigger's parent off, which would stop a routine of its own.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace engine {
class BlendListCamera;
class Collider;
}  // namespace engine

namespace game {

class CinematicBlendTrigger : public engine::Component {
 public:
  static constexpr float kHeldDrag = 5.f;
  static constexpr float kStoryBoardFade = 1.f;  // s of each half of the closing fade
  static constexpr double kCompleteDelay = 4.0;  // s after the cut scene for onCompleteWithDelay

  const char* KindName() const override { return "CinematicBlendTrigger"; }

  engine::Ref<engine::BlendListCamera> cMListBlend;
  float sceneTime = 1.4f;
  engine::Signal<> onTriggerEnter;
  engine::Signal<> onCompleteView;
  engine::Signal<> onCompleteWithDelay;

  void OnTriggerEnter(engine::Collider& other) override;

  void BackToGame();
  void ShowInterstitial();

  // Whether a cut scene of this trigger is under way (entered, not yet returned).
  bool playing() const { return playing_; }

 private:
  engine::Routine ChangeView();
  // Waits on whatever object runs it, and reaches the trigger only if it still exists.
  static engine::Routine OnCompleteWithDelay(engine::Ref<CinematicBlendTrigger> trigger);
  void StartCompleteWithDelay();

  bool playing_ = false;
};

}  // namespace game
