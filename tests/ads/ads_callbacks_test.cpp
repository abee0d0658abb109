// Callbacks handed to the adverts never run on an object a scene change has
// destroyed, and a close continuation runs at most once.

#include "ads_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace game_test {
namespace {

class AdsCallbacksTest : public AdsTest {
 protected:
  void LeaveLevel() {
    engine->scenes.LoadScene("Other");
    Frames(1);
    ASSERT_EQ(Owner(), nullptr);
  }
};

TEST_F(AdsCallbacksTest, RewardEarnedAfterItsScreenIsGoneIsSkipped) {
  Launch();
  auto rewards = std::make_shared<int>(0);
  AdsTestOwner* owner = Owner();
  Calling().ShowRewardedVideoTryVehicle(game::AdCallback(owner, [rewards] { ++*rewards; }), nullptr);
  Seconds(1.0);
  LeaveLevel();
  Seconds(8.0);
  EXPECT_EQ(*rewards, 0);
  EXPECT_EQ(CountLines("Advert callback skipped: its owner 'Screen' was destroyed"), 1);
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(AdsCallbacksTest, CloseContinuationOfAGoneScreenIsSkippedAndTimeRunsAgain) {
  Launch();
  auto closes = std::make_shared<int>(0);
  Facade().ShowInterstitialAd_Loading_Admob_Kestle(0, game::AdCallback(Owner(), [closes] { ++*closes; }));
  LeaveLevel();
  Seconds(6.0);
  EXPECT_EQ(*closes, 0);
  EXPECT_EQ(CountLines("Advert callback skipped"), 1);
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(AdsCallbacksTest, CloseContinuationRunsOnceWhenTheSlotWasOverwrittenMeanwhile) {
  Launch();
  AdsTestOwner& owner = *Owner();
  Facade().ShowInterstitialAd_Loading_Admob_Kestle(0, owner.CloseCallback());
  Seconds(3.1);  // the interstitial is up
  ASSERT_TRUE(Net().State().screen.has_value());
  Facade().OnInterstitialClosed = nullptr;  // another caller cleared the slot
  Seconds(2.0);
  EXPECT_EQ(owner.closes, 1);
  // A later interstitial that closes does not run it again.
  Facade().ShowInterstitialAd_Admob(0);
  Seconds(2.0);
  EXPECT_EQ(owner.closes, 1);
}

TEST(AdsCallbackTest, OnceRunsOnceAcrossCopiesAndEmptyDoesNothing) {
  int runs = 0;
  const game::AdCallback once = game::AdCallback::Once([&runs] { ++runs; });
  const game::AdCallback copy = once;
  copy();
  once();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(once.Spent());
  EXPECT_TRUE(copy.SharesOnceWith(once));

  const game::AdCallback empty;
  EXPECT_FALSE(empty);
  empty();
  const game::AdCallback unbound(nullptr, [&runs] { ++runs; });
  EXPECT_FALSE(unbound.OwnerAlive()) << "bound to nothing reads as a gone owner";
  unbound();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace game_test
