/*
 * Runs the countdown from one number, the wall time when the next reward is due, so nothing ticks
 * and readiness is worked out on each query. Awake checks the wait and restores that time from the
 * file. A claim moves it one wait ahead, saves it and then tells the listeners which prize was
 * drawn.
 */
#include "platform/packages/timed_rewards/timed_rewards.h"

#include "platform/core/log.h"
#include "platform/services/wall_clock.h"
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimedRewards::TimedRewards(std::filesystem::path dataDir, std::function<double()> clock)
    : file_(std::move(dataDir), kFileName), clock_(clock ? std::move(clock) : std::function<double()>(WallClock::Now)) {}

void TimedRewards::Awake() {
  Instance = this;
  if (!std::isfinite(waitSeconds) || waitSeconds < 0.0) {
    Log::Error("TimedRewards: waitSeconds must be a number of seconds of 0 or more; using 4 hours");
    waitSeconds = kDefaultWaitSeconds;
  }
  // Comes after the check above because LoadState builds its cap from waitSeconds.
  LoadState();
}

void TimedRewards::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void TimedRewards::LoadState() {
  nextReadyTime_ = ReadNumber(file_.Load(), "nextReadyTime", 0.0);
  // A clock set back would otherwise hold the reward for longer than one wait.
  const double latest = clock_() + waitSeconds;
  // With a wait of 14400 s and the clock at 1000, a saved 20000 is cut to 15400.
  if (nextReadyTime_ > latest) {
    Log::Warning("TimedRewards: the saved countdown ends after one full wait from now (clock set back?); "
                 "shortening it to one wait");
    nextReadyTime_ = latest;
  }
}

const RewardPrize* TimedRewards::GetPrize(int index) const {
  if (index < 0 || index >= static_cast<int>(prizes.size())) {
    Log::Error("TimedRewards::GetPrize: no prize " + std::to_string(index) + " (" + std::to_string(prizes.size()) +
               " prizes)");
    return nullptr;
  }
  return &prizes[static_cast<std::size_t>(index)];
}

bool TimedRewards::IsReady() const { return SecondsUntilReady() <= 0.0; }

double TimedRewards::SecondsUntilReady() const { return std::max(0.0, nextReadyTime_ - clock_()); }

bool TimedRewards::Claim() {
  if (!IsReady()) return false;
  // Refused before the time moves, so an empty list costs no wait.
  if (prizes.empty()) {
    Log::Error("TimedRewards::Claim: the reward has no prizes; add some to its prize list");
    return false;
  }
  const int index = Random::Range(0, static_cast<int>(prizes.size()));
  // Moved and saved before the signal, so a listener that asks for the countdown sees the new one.
  nextReadyTime_ = clock_() + waitSeconds;
  file_.Save({{"nextReadyTime", nextReadyTime_}});
  onClaimPrize.Invoke(index);
  return true;
}

}  // namespace engine
