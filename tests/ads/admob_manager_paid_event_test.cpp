/*
 * Runs one test body over a table with a row for each advert format and checks the analytics event
 * sent when an impression earns money. Each row supplies the call that shows the format and the
 * texts expected in the event. The body starts the manager, sets the simulated payment, shows the
 * advert, lets a second pass and then reads the recorded events.
 */
#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace game::testing {
namespace {

struct PaidCase {
  const char* name;
  engine::AdFormat format;
  // Expected text of the ad_format parameter. It is compared literally and differs from the enum
  // name for some formats, such as "Interstitial Ad" for Interstitial.
  const char* adFormat;
  std::function<void(AdmobManager&)> show;
  // A function rather than a string, because the table is built before any manager exists; the
  // body calls it once the slots hold their identifiers.
  std::function<std::string(AdmobManager&)> slotId;
};

void PrintTo(const PaidCase& c, std::ostream* os) { *os << c.name; }

class AdmobPaidEventTest : public AdmobFixture, public ::testing::WithParamInterface<PaidCase> {};

// Every format reports what an impression earned as "ad_impression" with six
// parameters in a fixed order; the value is in currency units, not millionths.
TEST_P(AdmobPaidEventTest, ReportsTheImpressionWithItsSixParameters) {
  const PaidCase& c = GetParam();
  BuildAndStart();
  Impressions();
  // The payment is given in millionths of the currency: 2500 / 1,000,000 = 0.0025, the value
  // expected below. It has to be set before the show, which triggers the event.
  net().SetPaidValue(c.format, 2500);
  c.show(*manager);
  Advance(1.0);
  const std::vector<engine::AnalyticsEvent> events = Impressions();
  ASSERT_EQ(events.size(), 1u);
  const std::vector<engine::AnalyticsParameter>& p = events[0].params;
  // Stops the test here on a wrong count, since the lines below index p[0] to p[5] unchecked.
  ASSERT_EQ(p.size(), 6u);
  const std::vector<std::string> names = {p[0].name, p[1].name, p[2].name, p[3].name, p[4].name, p[5].name};
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                             "currency"}));
  EXPECT_EQ(std::get<std::string>(p[0].value), "AdMob");
  EXPECT_EQ(std::get<std::string>(p[1].value), "AdMob");
  EXPECT_EQ(std::get<std::string>(p[2].value), c.slotId(*manager));
  EXPECT_EQ(std::get<std::string>(p[3].value), c.adFormat);
  // std::get throws when the variant holds another type, so this also proves that the value is
  // sent as a double and not as text.
  EXPECT_DOUBLE_EQ(std::get<double>(p[4].value), 0.0025);
  EXPECT_EQ(std::get<std::string>(p[5].value), "USD");
}

INSTANTIATE_TEST_SUITE_P(
    Admob, AdmobPaidEventTest,
    ::testing::Values(
        PaidCase{"Banner", engine::AdFormat::Banner, "Banner", [](AdmobManager& m) { m.Show_BannerAd(0); },
                 [](AdmobManager& m) { return m._BannerAdId[0]; }},
        PaidCase{"Interstitial", engine::AdFormat::Interstitial, "Interstitial Ad",
                 [](AdmobManager& m) { m.ShowInterstitialAd(0); },
                 [](AdmobManager& m) { return m.InterstitialAdId[0]; }},
        PaidCase{"Rewarded", engine::AdFormat::Rewarded, "Rewarded Ad",
                 [](AdmobManager& m) { m.ShowRewardedAd(0, nullptr, nullptr); },
                 [](AdmobManager& m) { return m.RewardedAdId[0]; }},
        PaidCase{"RewardedInterstitial", engine::AdFormat::RewardedInterstitial, "RewardedInterstitial Ad",
                 [](AdmobManager& m) { m.ShowRewardedInterstitalAd(0, nullptr, nullptr); },
                 [](AdmobManager& m) { return m.RewardedInterstitialAdId[0]; }},
        PaidCase{"AppOpen", engine::AdFormat::AppOpen, "Appopen Ad",
                 [](AdmobManager& m) { m.ShowAppOpenAdIfAvailable(0); },
                 [](AdmobManager& m) { return m._AppOpenAdId[0]; }}),
    [](const ::testing::TestParamInfo<PaidCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
