#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>

namespace game::testing {
namespace {

struct RemoteCoolDownCase {
  const char* name;
  std::map<std::string, std::string> served;
  float coolDownTime;
  const char* errorLine;
  bool noInternetPanel;
};

void PrintTo(const RemoteCoolDownCase& c, std::ostream* os) { *os << c.name; }

class AdmobCoolDownSetupTest : public AdmobFixture, public ::testing::WithParamInterface<RemoteCoolDownCase> {};

// 3 s of game time after the start, the cool-down length comes from the
// remote setting (0 when it is not a number) and "CheckInternet" exactly
// "True" opens the facade's no-internet panel.
TEST_P(AdmobCoolDownSetupTest, ReadsTheRemoteCoolDownAndConnectionSwitch) {
  const RemoteCoolDownCase& c = GetParam();
  ServeRemote(c.served);
  Build();
  Advance(2.5);
  EXPECT_FLOAT_EQ(manager->CoolDownTime, 30.f) << "the scene value until the set-up routine reads the remote one";
  Advance(1.0);
  EXPECT_FLOAT_EQ(manager->CoolDownTime, c.coolDownTime);
  EXPECT_TRUE(Logged(c.errorLine));
  EXPECT_EQ(noInternet->activeSelf(), c.noInternetPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Admob, AdmobCoolDownSetupTest,
    ::testing::Values(
        RemoteCoolDownCase{"Number", {{"CoolDownTime", "45"}, {"CheckInternet", "true"}}, 45.f,
                           "45_____Cooldowntime____45", true},
        RemoteCoolDownCase{"Fraction", {{"CoolDownTime", "0.5"}, {"CheckInternet", "false"}}, 0.5f,
                           "0.5_____Cooldowntime____0.5", false},
        RemoteCoolDownCase{"NotANumber", {{"CoolDownTime", "abc"}}, 0.f, "0_____Cooldowntime____0", false}),
    [](const ::testing::TestParamInfo<RemoteCoolDownCase>& info) { return std::string(info.param.name); });

class AdmobCoolDownTest : public AdmobFixture {
 protected:
  // Started, with the remote cool-down read and every full-screen slot loaded.
  void StartWithCoolDown(const std::string& seconds) {
    ServeRemote({{"CoolDownTime", seconds}});
    BuildAndStart();
  }
  // The facade's interstitial entry point: shown unless the cool-down blocks it.
  bool InterstitialAllowed() {
    ForgetLog();
    facade->ShowInterstitialAd_Admob(0);
    const bool blocked = Logged("UseCoolDown == true and CoolDownTime for ADMOB > 0 as it is");
    if (!blocked) Advance(1.0);  // let it close
    return !blocked;
  }
};

TEST_F(AdmobCoolDownTest, AClosedAdvertStartsTheCoolDownThatBlocksInterstitials) {
  StartWithCoolDown("30");
  ASSERT_TRUE(InterstitialAllowed());
  EXPECT_FLOAT_EQ(manager->CoolDownTime_Temp, 30.f);
  EXPECT_FALSE(InterstitialAllowed());
  Advance(30.0);
  EXPECT_FLOAT_EQ(manager->CoolDownTime_Temp, 0.f);
  EXPECT_TRUE(InterstitialAllowed());
}

TEST_F(AdmobCoolDownTest, ACoolDownOfZeroNeverBlocks) {
  StartWithCoolDown("abc");
  ASSERT_TRUE(InterstitialAllowed());
  Advance(2.0 / 60.0);
  EXPECT_TRUE(InterstitialAllowed());
}

// An interstitial closes at 0 and a rewarded advert at 20, with 30 s of
// cool-down: the cool-down lasts until 50, 30 s after the last close.
TEST_F(AdmobCoolDownTest, TheLastCloseDecidesWhenOverlappingCoolDownsEnd) {
  StartWithCoolDown("30");
  manager->ShowInterstitialAd(0);
  Advance(1.0);
  ASSERT_FLOAT_EQ(manager->CoolDownTime_Temp, 30.f);
  Advance(19.0);
  manager->ShowRewardedAd(0, nullptr, nullptr);
  Advance(0.1);
  ASSERT_TRUE(net().CloseNow());
  Advance(15.0);
  EXPECT_FLOAT_EQ(manager->CoolDownTime_Temp, 30.f) << "the first routine's end does not cut the second short";
  EXPECT_FALSE(InterstitialAllowed());
  Advance(16.0);
  EXPECT_FLOAT_EQ(manager->CoolDownTime_Temp, 0.f);
  EXPECT_TRUE(InterstitialAllowed());
}

TEST_F(AdmobCoolDownTest, ALengthThatIsNotANumberBecomesHalfASecond) {
  StartWithCoolDown("30");
  manager->CoolDownTime = std::numeric_limits<float>::quiet_NaN();
  manager->ShowInterstitialAd(0);
  Advance(0.7);
  EXPECT_FLOAT_EQ(manager->CoolDownTime, 0.5f);
  EXPECT_GT(manager->CoolDownTime_Temp, 0.f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(manager->CoolDownTime_Temp, 0.f) << "and it ends like any other cool-down";
}

}  // namespace
}  // namespace game::testing
