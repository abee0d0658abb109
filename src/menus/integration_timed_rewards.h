#pragma once

#include "platform/core/component.h"

namespace game {

// Listens to the timed and daily rewards while enabled. A timed-reward claim
// adds its amount to the running total "MY_REWARD_KEY" (saved at once); a
// coin prize of either reward is also paid into "Cash".
class IntegrationTimedRewards : public engine::Component {
 public:
  const char* KindName() const override { return "IntegrationTimedRewards"; }

  void OnEnable() override;
  void OnDisable() override;

  void OnClaimPrize(int index);
  void OnClaimDailyPrize(int index);
};

}  // namespace game
