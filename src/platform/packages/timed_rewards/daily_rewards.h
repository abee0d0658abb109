#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/packages/timed_rewards/reward_file.h"
#include "platform/packages/timed_rewards/reward_prize.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

// One reward a day, in a streak: prizes[0] on the first day, prizes[1] when
// the next claim comes the day after, and so on, wrapping after the last. A
// day missed starts the streak over at prizes[0]. Days are whole days of wall
// time (UTC); the last claimed day and the streak are saved in the data folder.
class DailyRewards : public Component {
 public:
  static constexpr const char* kFileName = "daily_reward.json";
  static constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

  // The instance that woke last; reads null once it is destroyed.
  static inline Ref<DailyRewards> Instance;

  // clock: seconds of wall time; WallClock::Now (the services' clock) when empty.
  explicit DailyRewards(std::filesystem::path dataDir, std::function<double()> clock = {});
  const char* KindName() const override { return "DailyRewards"; }

  std::vector<RewardPrize> prizes;

  // The prize index of each claim.
  Signal<int> onClaimPrize;

  // Null (logged) for an index outside the prize list.
  const RewardPrize* GetPrize(int index) const;
  // Rewards that can be claimed now: 1 once per day, 0 after today's claim.
  int AvailableRewardCount() const;
  // The prize index the next claim pays.
  int NextPrizeIndex() const;
  // Claims today's reward; false (nothing raised) when claimed already or there are no prizes.
  bool Claim();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::int64_t Today() const;

  RewardFile file_;
  std::function<double()> clock_;
  std::int64_t lastClaimDay_ = -1;  // -1: never claimed
  int lastPrizeIndex_ = -1;
};

}  // namespace engine
