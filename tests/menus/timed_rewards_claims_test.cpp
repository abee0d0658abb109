/*
 * Claims timed and daily rewards and checks what each adds to the stored coins and to the running
 * total. One test fires the claim event directly with prize indexes; the others click the buttons
 * and move the fixture's clock forward to make a reward due again. A frame has to run after each
 * clock change before the button is clicked.
 */
#include "reward_panels_fixture.h"

#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/packages/timed_rewards/timed_rewards.h"

namespace {

class TimedRewardsClaimTest : public menus_test::RewardPanelsTest {};

TEST_F(TimedRewardsClaimTest, TwoClaimsAddTheirAmountsToTheRunningTotalAndTheCoins) {
  engine::PlayerPrefs::SetInt("MY_REWARD_KEY", 7);
  engine::PlayerPrefs::SetInt("Cash", 200);
  engine::TimedRewards* timed = engine::TimedRewards::Instance.get();
  ASSERT_NE(timed, nullptr);
  // Replaces the configured prizes so the sums are known: 7 + 50 + 100 = 157 for the total and 200
  // + 150 = 350 for the coins.
  timed->prizes = {{"Coins", 50}, {"Coins", 100}};
  timed->onClaimPrize.Invoke(0);
  timed->onClaimPrize.Invoke(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MY_REWARD_KEY"), 157);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Cash"), 350);
}

TEST_F(TimedRewardsClaimTest, ClaimButtonPaysOnceThenCountsDown) {
  engine::TimedRewards* timed = engine::TimedRewards::Instance.get();
  ASSERT_TRUE(Click("ClaimTimedReward"));
  Frames(1);
  EXPECT_GT(engine::PlayerPrefs::GetInt("MY_REWARD_KEY"), 0);
  EXPECT_FALSE(timed->IsReady());
  // The button refuses clicks until the full wait has passed on the clock.
  EXPECT_FALSE(Click("ClaimTimedReward"));
  *clock += timed->waitSeconds;
  Frames(1);
  EXPECT_TRUE(Click("ClaimTimedReward"));
}

TEST_F(TimedRewardsClaimTest, DailyClaimPaysItsCoinsOncePerDay) {
  engine::DailyRewards* daily = engine::DailyRewards::Instance.get();
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(daily->AvailableRewardCount(), 1);
  // The daily panel has to be active before its claim button can be clicked.
  Find("DailyRewardPanel")->SetActive(true);
  Frames(1);
  ASSERT_TRUE(Click("ClaimDailyReward"));
  Frames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Cash"), daily->prizes[0].amount);
  EXPECT_TRUE(Active("DailyRewardPanel/claimedNote"));
  EXPECT_FALSE(Click("ClaimDailyReward"));
  *clock += kDay;
  Frames(1);
  ASSERT_TRUE(Click("ClaimDailyReward"));
  // The second day pays the second prize in the list on top of the first.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Cash"), daily->prizes[0].amount + daily->prizes[1].amount);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MY_REWARD_KEY"), 0) << "only timed rewards count in the total";
}

}  // namespace
