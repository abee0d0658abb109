#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class TextValueAnimator;

// The level-complete panel's three counters: the level's reward, the coins
// collected during the run and their total. The HUD sets their targets when
// the level completes; they count up each time the panel opens.
class CompletePanel : public engine::Component {
 public:
  const char* KindName() const override { return "CompletePanel"; }

  engine::Ref<TextValueAnimator> levelReward;
  engine::Ref<TextValueAnimator> collectedCoins;
  engine::Ref<TextValueAnimator> totalCoins;

  void OnEnable() override;
};

}  // namespace game
