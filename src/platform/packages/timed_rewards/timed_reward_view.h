#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {

class Button;
class Text;
class TimedRewards;

// The timed reward's panel: the countdown to the next reward, then a claim
// button that takes taps only while the reward is ready.
class TimedRewardView : public Component {
 public:
  const char* KindName() const override { return "TimedRewardView"; }

  Ref<TimedRewards> rewards;
  Ref<Text> countdownText;
  Ref<Button> claimButton;
  std::string readyText = "Your reward is ready!";
  std::string waitingPrefix = "Next reward in ";

  void Start() override;
  void Update() override;

  // Bound to the claim button.
  void ClaimTimedReward();

  // "H:MM:SS", whole seconds rounded up so 0 shows only when ready.
  static std::string FormatCountdown(double seconds);
};

}  // namespace engine
