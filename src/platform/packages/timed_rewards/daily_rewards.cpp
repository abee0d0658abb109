/*
 * Turns a clock in seconds into whole day numbers and compares them with the last claimed day to
 * decide whether a reward is due and which prize it pays. Awake restores the claim day and prize
 * index from the file, and Claim writes both back, so a streak can carry over a restart. Until
 * Awake has run, the queries answer as if nothing was ever claimed.
 */
#include "platform/packages/timed_rewards/daily_rewards.h"

#include "platform/core/log.h"
#include "platform/services/wall_clock.h"

#include <cmath>

namespace engine {

DailyRewards::DailyRewards(std::filesystem::path dataDir, std::function<double()> clock)
    : file_(std::move(dataDir), kFileName), clock_(clock ? std::move(clock) : std::function<double()>(WallClock::Now)) {}

void DailyRewards::Awake() {
  Instance = this;
  const nlohmann::json state = file_.Load();
  lastClaimDay_ = static_cast<std::int64_t>(ReadNumber(state, "lastClaimDay", -1.0));
  lastPrizeIndex_ = static_cast<int>(ReadNumber(state, "lastPrizeIndex", -1.0));
  if (lastClaimDay_ > Today()) {
    // The clock was set back: count the streak as broken rather than lock the reward for days.
    Log::Warning("DailyRewards: the last claim is dated after today (clock set back?); starting the streak over");
    lastClaimDay_ = -1;
    lastPrizeIndex_ = -1;
  }
}

void DailyRewards::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

std::int64_t DailyRewards::Today() const {
  const double now = clock_();
  if (!std::isfinite(now) || now < 0.0) return 0;
  return static_cast<std::int64_t>(std::floor(now / kSecondsPerDay));
}

const RewardPrize* DailyRewards::GetPrize(int index) const {
  if (index < 0 || index >= static_cast<int>(prizes.size())) {
    Log::Error("DailyRewards::GetPrize: no prize " + std::to_string(index) + " (" + std::to_string(prizes.size()) +
               " prizes)");
    return nullptr;
  }
  return &prizes[static_cast<std::size_t>(index)];
}

int DailyRewards::AvailableRewardCount() const {
  if (prizes.empty()) return 0;
  return lastClaimDay_ == Today() ? 0 : 1;
}

int DailyRewards::NextPrizeIndex() const {
  if (prizes.empty()) return 0;
  // The first test matters when Today() is 0: yesterday is then -1, which equals the never-claimed
  // marker.
  const bool streak = lastClaimDay_ >= 0 && lastClaimDay_ == Today() - 1;
  if (!streak || lastPrizeIndex_ < 0) return 0;
  // With three prizes, a last index of 2 gives (2 + 1) % 3 = 0, back to the first prize.
  return (lastPrizeIndex_ + 1) % static_cast<int>(prizes.size());
}

bool DailyRewards::Claim() {
  if (AvailableRewardCount() == 0) return false;
  const int index = NextPrizeIndex();
  // Set only after NextPrizeIndex() has compared the old day with yesterday; listeners run last
  // and find today already claimed.
  lastClaimDay_ = Today();
  lastPrizeIndex_ = index;
  file_.Save({{"lastClaimDay", lastClaimDay_}, {"lastPrizeIndex", lastPrizeIndex_}});
  onClaimPrize.Invoke(index);
  return true;
}

}  // namespace engine
