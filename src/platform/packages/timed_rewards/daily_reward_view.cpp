/*
 * Shows the state of a daily reward by polling it every frame, and forwards the button's click to
 * its Claim. Both Start and the click handler call Update directly, so the panel is right without
 * waiting for the next frame.
 */
#include "platform/packages/timed_rewards/daily_reward_view.h"

#include "platform/core/game_object.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {

void DailyRewardView::Start() {
  if (Button* button = claimButton.get()) button->onClick.Add(this, &DailyRewardView::ClaimDailyReward);
  Update();
}

void DailyRewardView::Update() {
  DailyRewards* daily = rewards.get();
  const bool claimable = daily && daily->AvailableRewardCount() > 0;
  if (Button* button = claimButton.get()) button->interactable = claimable;
  // Equality here means the note is in the wrong state, so SetActive is called only on a change.
  // The note also shows when there is no reward object or no prize.
  if (GameObject* note = claimedNote.get(); note && note->activeSelf() == claimable) note->SetActive(!claimable);
  Text* text = dayText.get();
  if (!text) return;
  text->text.clear();
  if (!daily || !claimable || daily->prizes.empty()) return;
  const int index = daily->NextPrizeIndex();
  const RewardPrize& prize = daily->prizes[static_cast<std::size_t>(index)];
  // Prize indices start at 0 but days are shown from 1, so index 2 reads "Day 3".
  text->text = "Day " + std::to_string(index + 1) + ": " + std::to_string(prize.amount) + " " + prize.unit;
}

void DailyRewardView::ClaimDailyReward() {
  if (DailyRewards* daily = rewards.get()) daily->Claim();
  Update();
}

}  // namespace engine
