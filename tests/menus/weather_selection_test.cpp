/*
 * Checks the weather picker from the tap to its results: the saved prefs, the padlocks, the
 * panels, the logged events and the scene that loads. A test first writes the prefs it needs, then
 * opens the picker with its remote switches and taps a weather. Owned weathers load a level, while
 * locked ones are paid for with coins or a video. The last test leaves the screen aside and feeds
 * the list reader bad data directly.
 */
#include "menu_screen_fixture.h"

#include "ads/ads_calling.h"
#include "platform/ui/image.h"
#include "scenes/weather_selection_scene.h"
#include "state/sound_manager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace {

class WeatherSelectionTest : public menus_test::MenuScreenTest {
 protected:
  // Prefs such as Cash and SelectedMode are to be set before this call, so that the scene is built
  // with them in place.
  void OpenPicker(const std::map<std::string, std::string>& remote = {}) {
    Open("WeatherSelection", scenes::BuildWeatherSelectionScene, remote);
  }
  // Takes the price from the data the game uses, so the tests hold when prices change. The enum
  // value serves as index, which relies on the list being in enum order.
  static int Price(game::Weathers w) { return scenes::WeatherData()[static_cast<std::size_t>(w)].price; }
  bool Padlock(const std::string& name) const { return Active("Weather " + name + "/LockImage"); }
  game::SoundManager& Sound() { return *game::SoundManager::Instance; }
};

TEST_F(WeatherSelectionTest, SunnyIsOwnedOnAFreshInstall) {
  OpenPicker();
  // The test never sets this pref itself; the other five weathers must stay locked.
  EXPECT_EQ(Pref("W_Sunny"), 1);
  EXPECT_FALSE(Padlock("Sunny"));
  for (const char* name : {"Night", "Thunder", "Rainy", "Cloudy", "Snow"}) EXPECT_TRUE(Padlock(name)) << name;
}

// The picker stands in the chosen mode's world: the city, or the countryside.
TEST_F(WeatherSelectionTest, TheBackdropIsTheSelectedModes) {
  for (const auto& [mode, backdrop] : {std::pair{0, "backdrop_day"}, std::pair{1, "backdrop_countryside"}}) {
    SCOPED_TRACE(backdrop);
    // The framework has already run SetUp once before the body and will run TearDown after it.
    // Tearing down first and setting up again gives each case a fresh start and keeps the calls
    // paired.
    TearDown();
    SetUp();
    SetPref("SelectedMode", mode);
    OpenPicker();
    EXPECT_EQ(Find("Background")->GetComponent<engine::Image>()->sprite, backdrop);
  }
}

TEST_F(WeatherSelectionTest, CoinsEqualToThePriceUnlockTheWeather) {
  // Exactly the price is the lowest balance that may buy, and it must leave 0 coins.
  SetPref("Cash", Price(game::Night));
  OpenPicker();
  Events();
  ASSERT_TRUE(Click("Weather Night"));
  EXPECT_EQ(Pref("W_Night"), 1);
  EXPECT_EQ(Pref("Cash"), 0);
  EXPECT_FALSE(Padlock("Night"));
  EXPECT_TRUE(LoggedEvent("Unlock_ Night_Weather_WithCoins"));
  EXPECT_EQ(ActiveScene(), "WeatherSelection") << "the first tap only unlocks";
}

TEST_F(WeatherSelectionTest, OneCoinShortOffersTheVideoOnlyWhenTheRemoteSwitchIsOn) {
  for (const char* rewarded : {"True", "False"}) {
    SCOPED_TRACE(std::string("RewardedInterWeather ") + rewarded);
    TearDown();
    SetUp();
    // One coin below the price is the highest balance that must not buy. Whichever way the switch
    // stands, the tap may neither take coins nor unlock.
    SetPref("Cash", Price(game::Night) - 1);
    OpenPicker({{"RewardedInterWeather", rewarded}});
    ASSERT_TRUE(Click("Weather Night"));
    EXPECT_EQ(Active("NotenoughPanel"), std::string(rewarded) == "True");
    EXPECT_EQ(Pref("W_Night"), 0);
    EXPECT_EQ(Pref("Cash"), Price(game::Night) - 1);
  }
}

TEST_F(WeatherSelectionTest, WatchedVideoUnlocksTheTappedWeather) {
  OpenPicker({{"RewardedInterWeather", "True"}});
  ASSERT_TRUE(Click("Weather Night"));
  Events();
  ASSERT_TRUE(Click("WatchWeatherAdReward"));
  // The reward comes when the video is over, not with the click, so time has to pass before the
  // unlock is checked.
  Seconds(10.0);
  EXPECT_EQ(Pref("W_Night"), 1);
  EXPECT_FALSE(Active("NotenoughPanel"));
  EXPECT_FALSE(Padlock("Night"));
  EXPECT_TRUE(LoggedEvent("WatchAD for Night_Weather"));
}

TEST_F(WeatherSelectionTest, UnavailableVideoShowsTheNotAvailablePanelForTwoSecondsAndWritesNothing) {
  // Set before the picker opens, so that no video can be loaded ahead of the tap.
  Net().SetFill(false);
  OpenPicker({{"RewardedInterWeather", "True"}});
  ASSERT_TRUE(Click("Weather Night"));
  ASSERT_TRUE(Click("WatchWeatherAdReward"));
  engine::GameObject* notAvailable = game::AdsCalling::Instance->AdnotAvaileblePAnel.get();
  ASSERT_NE(notAvailable, nullptr);
  bool shown = false;
  // Stops at the first frame that shows the panel, so the 2.5 s below count from its appearance
  // and leave half a second beyond the two it stays up.
  for (int i = 0; i < 120 && !shown; ++i) {
    Frames(1);
    shown = notAvailable->activeInHierarchy();
  }
  EXPECT_TRUE(shown);
  EXPECT_FALSE(Active("NotenoughPanel"));
  Seconds(2.5);
  EXPECT_FALSE(notAvailable->activeInHierarchy());
  EXPECT_EQ(Pref("W_Night"), 0);
}

TEST_F(WeatherSelectionTest, OwnedWeatherLoadsTheSceneOfModeAndWeatherWithItsEffect) {
  struct Case {
    int mode;
    const char* weather;
    const char* scene;
    bool rain;
    bool snow;
  };
  // The scene name is the mode's prefix, City for 0 and OffRoad for 1, followed by the weather's
  // name. Thunder sets the rain flag as Rainy does, and Sunny sets neither.
  const Case cases[] = {{0, "Sunny", "CitySunny", false, false},
                        {1, "Rainy", "OffRoadRainy", true, false},
                        {1, "Snow", "OffRoadSnow", false, true},
                        {0, "Thunder", "CityThunder", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TearDown();
    SetUp();
    SetPref("SelectedMode", c.mode);
    // Owned beforehand, because the first tap on a locked weather would only unlock it.
    SetPref((std::string("W_") + c.weather).c_str(), 1);
    OpenPicker();
    Events();
    ASSERT_TRUE(Click(std::string("Weather ") + c.weather));
    EXPECT_EQ(Sound().israinyEnv(), c.rain);
    EXPECT_EQ(Sound().isSnowEnv(), c.snow);
    EXPECT_TRUE(LoggedEvent(std::string("Select_") + c.weather + "_Weather"));
    EXPECT_GT(FramesUntilScene(c.scene), 0);
  }
}

TEST_F(WeatherSelectionTest, BadWeatherEntriesAreLoggedAndSkipped) {
  // Each entry but the first Night breaks a different rule: a price on the free Sunny, a repeated
  // name, an unknown name, a negative price, an unknown effect, and a text where an object
  // belongs.
  const nlohmann::json data = {{"weathers",
                                {{{"name", "Sunny"}, {"price", 50}},
                                 {{"name", "Night"}, {"price", 42}},
                                 {{"name", "Night"}, {"price", 7}},
                                 {{"name", "Fog"}, {"price", 10}},
                                 {{"name", "Snow"}, {"price", -5}},
                                 {{"name", "Rainy"}, {"price", 10}, {"effect", "hail"}},
                                 "Cloudy"}}};
  const scenes::WeatherList list = scenes::ReadWeatherList(data);
  const scenes::WeatherList defaults = scenes::DefaultWeatherList();
  EXPECT_EQ(list[game::Sunny].price, 0);
  // The first Night wins: 42 stays and the later 7 is refused.
  EXPECT_EQ(list[game::Night].price, 42);
  EXPECT_EQ(list[game::Snow].price, defaults[game::Snow].price);
  EXPECT_EQ(list[game::Rainy].effect, scenes::WeatherEffect::Rain);
  // Whatever was skipped, slot k still holds weather k, so indexing by the enum keeps working.
  for (int k = 0; k < game::kWeatherCount; ++k) EXPECT_EQ(list[static_cast<std::size_t>(k)].weather, k);
  EXPECT_TRUE(LoggedError("repeats Night"));

  // An array in place of the expected object still yields a usable list, with the default prices.
  const scenes::WeatherList fallback = scenes::ReadWeatherList(nlohmann::json::array());
  EXPECT_EQ(fallback[game::Cloudy].price, defaults[game::Cloudy].price);
}

}  // namespace
