/*
 * Follows the advert settings from JSON to a running manager: the shipped file, a document full of
 * bad entries, one of the wrong shape, and a scene made by the builder. A bad value doesn't spoil
 * the rest of the document: a bad list entry is dropped, while a bad setting or a list of the
 * wrong type keeps its built-in value. Each rejection is expected to leave a log line that names
 * the place.
 */
#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace game::testing {
namespace {

class AdmobDataFileTest : public AdmobFixture {};

TEST_F(AdmobDataFileTest, TheShippedFileGivesTheFourBannerAreasAndOneUnitOfEachFormat) {
  const AdNetworkData data = LoadAdNetworkData();
  // Taking the lines empties the engine's log, so Logged could not find them afterwards. Levels
  // other than Error are let through.
  for (const engine::LogLine& line : engine->log.TakeLines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // Stops the test here on a wrong count, because the loop below indexes four units.
  ASSERT_EQ(data._BannerAdUnit.size(), 4u);
  const struct {
    BannerAdSize size;
    engine::AdPosition position;
  } areas[] = {{BannerAdSize::Banner, engine::AdPosition::TopLeft},
               {BannerAdSize::Banner, engine::AdPosition::TopRight},
               {BannerAdSize::MediumRectangle, engine::AdPosition::BottomLeft},
               {BannerAdSize::adaptiveSize, engine::AdPosition::Top}};
  for (std::size_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(data._BannerAdUnit[slot].adSize, areas[slot].size) << slot;
    EXPECT_EQ(data._BannerAdUnit[slot]._AdPosition, areas[slot].position) << slot;
    EXPECT_FALSE(data._BannerAdUnit[slot].ANDROID.empty());
  }
  EXPECT_EQ(data._InterstitialAdUnit.size(), 1u);
  EXPECT_EQ(data._RewardedAdUnit.size(), 1u);
  EXPECT_EQ(data._RewardedInterstitalAdUnit.size(), 1u);
  EXPECT_EQ(data._AppOpenAdUnit.size(), 1u);
  EXPECT_TRUE(data._TestMode);
  EXPECT_TRUE(data.UseCoolDown);
}

TEST_F(AdmobDataFileTest, BadEntriesAndValuesAreLoggedAndSkipped) {
  // Banner entries 1 to 6 each break one rule: not an object, no ANDROID, a blank ANDROID, an
  // unknown size name, the position number 7, and an IOS that is not text. Entries 0 and 7 remain,
  // the first using names and the last using numbers.
  const nlohmann::json root = nlohmann::json::parse(R"({
    "minRamSize_GB": -2,
    "CoolDownTime": "long",
    "UseCoolDown": "yes",
    "_ExtraErrorLogs": false,
    "_BannerAdUnit": [
      {"ANDROID": "good-0", "adSize": "Leaderboard", "_AdPosition": "Bottom"},
      "not an object",
      {"IOS": "no android"},
      {"ANDROID": "   "},
      {"ANDROID": "bad-size", "adSize": "Huge"},
      {"ANDROID": "bad-position", "_AdPosition": 7},
      {"ANDROID": "bad-ios", "IOS": 12},
      {"ANDROID": "good-1", "adSize": 5, "_AdPosition": 6}
    ],
    "_InterstitialAdUnit": [{"ANDROID": "inter"}],
    "_RewardedAdUnit": "none",
    "_RewardedInterstitalAdUnit": [],
    "_AppOpenAdUnit": [{"ANDROID": "open", "IOS": "open-ios"}]
  })");
  const AdNetworkData defaults = DefaultAdNetworkData();
  const AdNetworkData data = ParseAdNetworkData(root);
  ASSERT_EQ(data._BannerAdUnit.size(), 2u);
  EXPECT_EQ(data._BannerAdUnit[0].ANDROID, "good-0");
  EXPECT_EQ(data._BannerAdUnit[0].adSize, BannerAdSize::Leaderboard);
  EXPECT_EQ(data._BannerAdUnit[0]._AdPosition, engine::AdPosition::Bottom);
  // Entry 7 of the document sits at index 1 once the six bad ones are gone. Its numbers are read
  // as enum values: 5 gives adaptiveCustomSize_500 and 6 gives Center.
  EXPECT_EQ(data._BannerAdUnit[1].adSize, BannerAdSize::adaptiveCustomSize_500);
  EXPECT_EQ(data._BannerAdUnit[1]._AdPosition, engine::AdPosition::Center);
  EXPECT_EQ(data._InterstitialAdUnit.size(), 1u);
  EXPECT_EQ(data._RewardedAdUnit.size(), defaults._RewardedAdUnit.size()) << "a list that is not a list keeps the built-in one";
  // An empty list is a valid list and stays empty, unlike the text given for _RewardedAdUnit,
  // which falls back to the built-in units.
  EXPECT_TRUE(data._RewardedInterstitalAdUnit.empty());
  EXPECT_EQ(data._AppOpenAdUnit[0].IOS, "open-ios");
  EXPECT_EQ(data.minRamSize_GB, defaults.minRamSize_GB);
  EXPECT_FLOAT_EQ(data.CoolDownTime, defaults.CoolDownTime);
  EXPECT_EQ(data.UseCoolDown, defaults.UseCoolDown);
  EXPECT_FALSE(data._ExtraErrorLogs);

  // The log gives an entry's index in the document, not in the shortened result. The last text is
  // there because two banner units are left where four are needed.
  for (const char* part : {"_BannerAdUnit[1]", "_BannerAdUnit[2]", "_BannerAdUnit[3]", "_BannerAdUnit[4]",
                           "_BannerAdUnit[5]", "_BannerAdUnit[6]", "minRamSize_GB", "CoolDownTime", "UseCoolDown",
                           "_RewardedAdUnit", "the game needs four"})
    EXPECT_TRUE(Logged(part)) << part;
}

TEST_F(AdmobDataFileTest, AFileThatIsNotAnObjectGivesTheBuiltInUnits) {
  const AdNetworkData data = ParseAdNetworkData(nlohmann::json::array({1, 2}));
  EXPECT_EQ(data._BannerAdUnit.size(), 4u);
  EXPECT_TRUE(Logged("using the built-in ad units"));
}

TEST_F(AdmobDataFileTest, TheBuilderAddsAManagerThatWakesWithItsFieldsSet) {
  // Registers its own scene instead of calling Build, so the fixture's manager pointer stays null
  // and the manager has to be looked up in the engine.
  engine->scenes.RegisterScene("Boot", [](engine::Scene&) {
    engine::GameObject* services = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(services);
    services->AddComponent<FirebaseRemoteConfigHandler>();
    AddAdNetworkManager(*services);
  });
  engine->scenes.LoadScene("Boot");
  engine->scenes.ProcessLoads();
  AdmobManager* built = engine->FindObjectOfType<AdmobManager>(true);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->_BannerAdUnit.size(), 4u);
  EXPECT_FLOAT_EQ(built->CoolDownTime, 30.f);
  Advance(2.0);
  EXPECT_TRUE(built->startStuffLoaded);
  EXPECT_EQ(built->_bannerViews.size(), 4u);
  EXPECT_EQ(built->InterstitialAdId.size(), 1u);
}

}  // namespace
}  // namespace game::testing
