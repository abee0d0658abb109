#pragma once

#include "menus/spin_wheel.h"
#include "platform/packages/timed_rewards/reward_prize.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr const char* kRewardsFile = "data/rewards.json";
inline constexpr int kMaxPrizeAmount = 1000000;
inline constexpr int kMaxSpinWeight = 1000;

// The prizes of the spin wheel (by prize index, one per segment) with their
// draw weights, and the timed and daily rewards.
struct RewardsSettings {
  std::array<game::RewardData, game::SpinWheel::kSegmentCount> spinPrizes;
  std::array<int, game::SpinWheel::kSegmentCount> spinWeights{20, 2, 4, 8, 0, 0, 0, 8};
  double timedWaitSeconds = 4.0 * 60.0 * 60.0;
  std::vector<engine::RewardPrize> timedPrizes;
  std::vector<engine::RewardPrize> dailyPrizes;
};

RewardsSettings DefaultRewardsSettings();
// The built-in values with the file's valid entries applied. A bad spin prize
// is logged and keeps the built-in prize of its segment; a bad timed or daily
// prize is logged and skipped; weights that are all 0 keep the built-in ones.
RewardsSettings ReadRewardsSettings(const nlohmann::json& data);
// data/rewards.json, read once; the built-in values when it is missing or bad.
const RewardsSettings& RewardsData();

// The wall clock the timed and daily rewards of later builds count with;
// empty: the system clock. For tests and the automation driver.
void SetRewardPanelsClock(std::function<double()> clock);

// The menu's reward features on the canvas, under "RewardPanels": the timed
// and daily rewards (engine::TimedRewards, engine::DailyRewards) with the
// game's claim listener, the "OpenSpinWheel" button, the "TimedReward" box
// with "ClaimTimedReward", the "SpinWheelPanel" (wheel, pin, "Spin",
// "CloseSpinWheel", "rewardPanel" with "OnClickClaimButton") and the
// "DailyRewardPanel" (inactive; "ClaimDailyReward", "CloseDailyReward").
void BuildRewardPanels(engine::GameObject& canvas);

}  // namespace scenes
