// The advert test panel and the placements builder's data.

#include "ads_fixture.h"

#include "ads/testingads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace game_test {
namespace {

class AdsTestPanelTest : public AdsTest {
 protected:
  // Invokes the click event directly, without a pointer or a check that the button can be pressed.
  // A failed ASSERT leaves this helper but not the calling test.
  void Click(const std::string& name) {
    engine::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(AdsTestPanelTest, ButtonsReachTheirFacadeOperations) {
  Launch();
  scenes::BuildAdTestPanel(Owner()->gameObject());
  Seconds(2.5);
  EXPECT_EQ(Find("adstext")->GetComponent<engine::Text>()->text, "TestMode is OFF");

  Click("ShowRewarded_Admob");
  // Gives the advert time to play to its reward. CountLines keeps the lines it has taken, so its
  // counts run from Launch: the later total of 1 means the MAX buttons added no reward.
  Seconds(7.0);
  EXPECT_EQ(CountLines("REWARDED"), 1);

  Click("ShowBanner_Admob 1");
  EXPECT_TRUE(Manager()._bannerShowing[1]);
  Click("HideBanner_All");
  EXPECT_FALSE(Manager()._bannerShowing[1]);

  Click("ShowRewarded_MAX");
  Click("ShowBanner_MAX 2");
  Seconds(7.0);
  EXPECT_EQ(CountLines("###AdsController### Max SDK is removed from project, Please Add"), 3);
  EXPECT_EQ(CountLines("REWARDED"), 1) << "the removed network rewards nothing";
}

// Values are judged one by one: the text for TestMode and the negative countdown fall back to true
// and 3, while the valid booleans beside them are taken. A root that is not an object gives the
// defaults too.
TEST(AdsPlacementsDataTest, BadFacadeValuesKeepTheirDefaults) {
  const nlohmann::json facade = {
      {"TestMode", "yes"}, {"ShowWhenLoaded", true}, {"_CountdownTime", -2}, {"PauseTimeScale", false}};
  const scenes::AdPlacementsSettings settings = scenes::ReadAdPlacementsSettings(facade);
  EXPECT_TRUE(settings.TestMode);
  EXPECT_TRUE(settings.ShowWhenLoaded);
  EXPECT_FALSE(settings.PauseTimeScale);
  EXPECT_EQ(settings.CountdownTime, 3);
  EXPECT_EQ(scenes::ReadAdPlacementsSettings(nlohmann::json::array()).CountdownTime, 3);
}

// An entry's position in the array picks the area it changes: the first goes to bannerAreas[0],
// the second to bannerAreas[1].
TEST(AdsPlacementsDataTest, BannerAreasLineUpWithTheBannerUnits) {
  scenes::AdPlacementsSettings settings;
  scenes::ReadBannerAreaLayouts(nlohmann::json::parse(R"([
      {"_AdPosition": "TopRight", "adSize": "Leaderboard"},
      {"_AdPosition": "Sideways", "adSize": "Banner"}])"),
                                settings);
  EXPECT_EQ(settings.bannerAreas[0].anchorX, 1.f);
  EXPECT_EQ(settings.bannerAreas[0].anchorY, 1.f);
  // 1456 is twice the 728 width of a leaderboard banner.
  EXPECT_EQ(settings.bannerAreas[0].width, 1456.f);
  EXPECT_EQ(settings.bannerAreas[1].anchorX, 1.f) << "an unknown position keeps the built-in place";
}

}  // namespace
}  // namespace game_test
