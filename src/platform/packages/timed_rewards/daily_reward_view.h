#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {

class Button;
class DailyRewards;
class GameObject;
class Text;

// The daily reward's panel: which day of the streak comes next and what it
// pays, a claim button that takes taps while a reward is claimable, and a
// note that shows once today's reward is taken.
class DailyRewardView : public Component {
 public:
  const char* KindName() const override { return "DailyRewardView"; }

  Ref<DailyRewards> rewards;
  Ref<Text> dayText;
  Ref<Button> claimButton;
  Ref<GameObject> claimedNote;

  void Start() override;
  void Update() override;

  // Bound to the claim button.
  void ClaimDailyReward();
};

}  // namespace engine
