#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/packages/timed_rewards/reward_file.h"
#include "platform/packages/timed_rewards/reward_prize.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

// A reward that can be claimed once every waitSeconds of real time, across
// runs: the time it is next ready is saved in the data folder. A claim picks
// one of the prizes at random and raises onClaimPrize with its index; what a
// prize is worth is the listener's business (GetPrize).
class TimedRewards : public Component {
 public:
  static constexpr const char* kFileName = "timed_reward.json";
  static constexpr double kDefaultWaitSeconds = 4.0 * 60.0 * 60.0;

  // The instance that woke last; reads null once it is destroyed.
  static inline Ref<TimedRewards> Instance;

  // clock: seconds of wall time; WallClock::Now (the services' clock) when empty.
  explicit TimedRewards(std::filesystem::path dataDir, std::function<double()> clock = {});
  const char* KindName() const override { return "TimedRewards"; }

  std::vector<RewardPrize> prizes;
  double waitSeconds = kDefaultWaitSeconds;

  // The prize index of each claim.
  Signal<int> onClaimPrize;

  // Null (logged) for an index outside the prize list.
  const RewardPrize* GetPrize(int index) const;
  bool IsReady() const;
  // 0 when ready.
  double SecondsUntilReady() const;
  // Claims when ready and there are prizes; false (nothing raised) otherwise.
  bool Claim();

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadState();

  RewardFile file_;
  std::function<double()> clock_;
  double nextReadyTime_ = 0.0;  // wall time; 0: ready from the first run on
};

}  // namespace engine
