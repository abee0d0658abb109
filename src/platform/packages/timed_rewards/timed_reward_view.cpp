/*
 * Polls a timed reward each frame and shows either the ready text or a countdown, with the button
 * enabled to match. A click goes to the reward's Claim, and the panel is refreshed at once so the
 * new countdown appears without delay.
 */
#include "platform/packages/timed_rewards/timed_reward_view.h"

#include "platform/packages/timed_rewards/timed_rewards.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <cmath>
#include <cstdio>

namespace engine {

void TimedRewardView::Start() {
  if (Button* button = claimButton.get()) button->onClick.Add(this, &TimedRewardView::ClaimTimedReward);
  Update();
}

void TimedRewardView::Update() {
  TimedRewards* reward = rewards.get();
  const bool ready = reward && reward->IsReady();
  if (Button* button = claimButton.get()) button->interactable = ready;
  if (Text* text = countdownText.get()) {
    if (!reward)
      text->text.clear();
    else
      text->text = ready ? readyText : waitingPrefix + FormatCountdown(reward->SecondsUntilReady());
  }
}

void TimedRewardView::ClaimTimedReward() {
  if (TimedRewards* reward = rewards.get()) reward->Claim();
  Update();
}

std::string TimedRewardView::FormatCountdown(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  // Rounding up comes before splitting into fields, so seconds carry correctly: 3661.2 becomes
  // 3662 and prints "1:01:02", while 0.3 prints "0:00:01".
  const long long total = static_cast<long long>(std::ceil(seconds));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  return buffer;
}

}  // namespace engine
