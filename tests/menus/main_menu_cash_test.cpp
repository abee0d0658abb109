// The main menu's coin counter follows the balance when a reward panel over
// the menu pays coins: the spin wheel's prize panel and the timed reward.

#include "main_menu_fixture.h"

#include "menus/spin_wheel.h"
#include "platform/packages/timed_rewards/timed_rewards.h"

#include <gtest/gtest.h>

#include <string>

namespace menus_test {
namespace {

TEST_F(MainMenuTest, TheCounterShowsCoinsPaidByTheSpinWheelAndTheTimedReward) {
  OpenMenu();
  ASSERT_EQ(TextOf("CashText"), "200");
  ASSERT_TRUE(Click("OpenSpinWheel"));
  auto* wheel = engine->FindObjectOfType<game::SpinWheel>();
  ASSERT_NE(wheel, nullptr);
  const game::RewardData& prize = wheel->rewardData.at(0);
  ASSERT_EQ(prize.unit, "Coins");
  wheel->ClaimSpinCoins(0);
  ASSERT_TRUE(Click("OnClickClaimButton"));
  Frames(1);
  EXPECT_EQ(Pref("Cash"), 200 + prize.amount);
  EXPECT_EQ(TextOf("CashText"), std::to_string(200 + prize.amount));

  auto* timed = engine->FindObjectOfType<engine::TimedRewards>(true);
  ASSERT_NE(timed, nullptr);
  const int before = Pref("Cash");
  ASSERT_TRUE(timed->Claim());
  Frames(1);
  EXPECT_GT(Pref("Cash"), before);
  EXPECT_EQ(TextOf("CashText"), std::to_string(Pref("Cash")));
}

}  // namespace
}  // namespace menus_test
