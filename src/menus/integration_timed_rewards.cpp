/*
 * Turns claim events from the two reward components into saved values. OnEnable subscribes one
 * handler to each component and OnDisable removes the same pairs; a handler then receives a prize
 * index, asks the component for that prize and books its amount. The components are looked up
 * again on each use, so no pointer is held between calls.
 */
#include "menus/integration_timed_rewards.h"

#include "menus/menu_actions.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/packages/timed_rewards/timed_rewards.h"
#include "platform/services/player_prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// Takes the registered instance when there is one and searches for the object otherwise. The
// result can still be null, and each caller checks for that.
engine::TimedRewards* Timed() {
  if (engine::TimedRewards* t = engine::TimedRewards::Instance.get()) return t;
  return engine::FindObjectOfType<engine::TimedRewards>(true);
}

engine::DailyRewards* Daily() {
  if (engine::DailyRewards* d = engine::DailyRewards::Instance.get()) return d;
  return engine::FindObjectOfType<engine::DailyRewards>(true);
}

}  // namespace

void IntegrationTimedRewards::OnEnable() {
  if (engine::TimedRewards* timed = Timed())
    timed->onClaimPrize.Add(this, &IntegrationTimedRewards::OnClaimPrize);
  else
    engine::Log::Warning("IntegrationTimedRewards: no timed rewards in the scene; timed claims are not counted");
  // A scene without daily rewards is accepted silently, while missing timed rewards are logged.
  if (engine::DailyRewards* daily = Daily()) daily->onClaimPrize.Add(this, &IntegrationTimedRewards::OnClaimDailyPrize);
}

void IntegrationTimedRewards::OnDisable() {
  if (engine::TimedRewards* timed = Timed()) timed->onClaimPrize.Remove(this, &IntegrationTimedRewards::OnClaimPrize);
  if (engine::DailyRewards* daily = Daily())
    daily->onClaimPrize.Remove(this, &IntegrationTimedRewards::OnClaimDailyPrize);
}

void IntegrationTimedRewards::OnClaimPrize(int index) {
  engine::TimedRewards* timed = Timed();
  const engine::RewardPrize* prize = timed ? timed->GetPrize(index) : nullptr;
  // An index with no prize behind it, or a component that has gone, leaves both the total and the
  // cash untouched.
  if (!prize) return;
  engine::Log::Debug("Timed reward claimed: " + prize->unit + " " + std::to_string(prize->amount));
  // The sum is made in 64 bits and clamped before it is stored: a total of 2147483640 plus a prize
  // of 10 is saved as 2147483647 instead of wrapping to a negative number.
  const std::int64_t total = static_cast<std::int64_t>(engine::PlayerPrefs::GetInt("MY_REWARD_KEY", 0)) + prize->amount;
  engine::PlayerPrefs::SetInt("MY_REWARD_KEY", static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                                   total, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max())));
  engine::PlayerPrefs::Save();
  if (menu_actions::IsCoinPrize(prize->unit)) menu_actions::CreditCash(prize->amount);
}

// Daily claims do not touch "MY_REWARD_KEY"; a prize that is not coins has no effect here.
void IntegrationTimedRewards::OnClaimDailyPrize(int index) {
  engine::DailyRewards* daily = Daily();
  const engine::RewardPrize* prize = daily ? daily->GetPrize(index) : nullptr;
  if (prize && menu_actions::IsCoinPrize(prize->unit)) menu_actions::CreditCash(prize->amount);
}

}  // namespace game
