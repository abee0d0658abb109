/*
 * Opens the level map scene, picks a mode by tapping, and checks the level panel by each tile's
 * sprite, lock, glow and tappability. The stored unlock count of the mode drives these tiles, so
 * tests write it before OpenMap; per-mode level counts live on the screen object and are replaced
 * after the scene is open but before ChooseMode. Taps then lead to a rewarded video, a saved level
 * index with a scene change, or a refusal. Loops over cases rebuild the whole fixture for each
 * pass.
 */
#include "menu_screen_fixture.h"

#include "menus/level_selection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/level_selection_scene.h"

#include <string>

namespace {

class LevelSelectionTest : public menus_test::MenuScreenTest {
 protected:
  // A map of ten levels per mode, as scene data may give; levelsPerMode
  // empty keeps the counts of the level files.
  void OpenMap(const std::map<std::string, std::string>& remote = {}, std::vector<int> levelsPerMode = {10, 10}) {
    Open("LevelSelection", scenes::BuildLevelSelectionScene, remote);
    // Needs the opened scene, because Screen() finds the component in it. Open has already run two
    // frames, so the new counts replace those the screen started with.
    if (!levelsPerMode.empty()) Screen()->levelsPerMode = std::move(levelsPerMode);
  }

  game::LevelSelection* Screen() const { return engine->FindObjectOfType<game::LevelSelection>(); }

  // Taps a mode button and waits for the level panel.
  void ChooseMode(int mode) {
    ASSERT_TRUE(Click("ModeClick " + std::to_string(mode)));
    Seconds(1.5);
    ASSERT_TRUE(Active("LevelPanel"));
  }

  std::string Level(int i) const { return "LevelBtnClick " + std::to_string(i); }
  // Dereferences the found button, so the index must have one: with ten buttons, 0 to 9. Use
  // Active for a button that may be absent.
  std::string Sprite(int i) const { return Find(Level(i))->GetComponent<engine::Image>()->sprite; }
  // Each mode's map has its own tiles: glossy city keys, wooden off-road boards.
  static std::string Tile(int mode, const std::string& state) {
    return (mode == 1 ? "level_offroad_" : "level_") + state;
  }
  std::string Backdrop() const { return Find("Background")->GetComponent<engine::Image>()->sprite; }
  bool Tappable(int i) const { return Find(Level(i))->GetComponent<engine::Button>()->interactable; }
  // Active looks at the whole hierarchy, so this and Glows mean something only while the level
  // panel is up, after ChooseMode.
  bool Locked(int i) const { return Active(Level(i) + "/lockImage"); }
  bool Glows(int i) const { return Active(Level(i) + "/highlighter"); }
};

TEST_F(LevelSelectionTest, FreshInstallOffersLevelZeroThenAVideoUnlockInEitherMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // Renews the fixture by hand, so one mode's preferences cannot leak into the next pass; the
    // framework's own SetUp and TearDown still pair up around the loop.
    TearDown();
    SetUp();
    OpenMap();
    ChooseMode(mode);
    EXPECT_EQ(Pref("SelectedMode"), mode);

    EXPECT_EQ(Backdrop(), mode == 1 ? "backdrop_countryside" : "backdrop_dusk");
    EXPECT_EQ(Sprite(0), Tile(mode, "selected"));
    EXPECT_TRUE(Tappable(0) && Glows(0) && !Locked(0));
    EXPECT_EQ(Sprite(1), Tile(mode, "reward"));
    EXPECT_TRUE(Tappable(1) && !Glows(1) && Locked(1));
    // The first locked tile and the last one stand for those between.
    for (int i : {2, 9}) {
      EXPECT_EQ(Sprite(i), Tile(mode, "locked"));
      EXPECT_TRUE(!Tappable(i) && Locked(i) && !Glows(i));
      EXPECT_FALSE(Click(Level(i)));
    }
    EXPECT_EQ(Find(Level(10)), nullptr) << "ten levels per mode";
  }
}

TEST_F(LevelSelectionTest, CompletedVideoUnlocksTheNextLevelOfTheModeAndLogsItsEvent) {
  struct Case {
    int mode;
    const char* key;
    const char* event;
  };
  const Case cases[] = {{0, "UnlockedCityLevels", "Unlock_CityLevel_31_ByRewarded"},
                        {1, "UnlockedOffRoadLevels", "Complete_OffRoadLevel_31_ByRewarded"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    // With 3 stored, levels 0 to 2 are done, 3 is playable and 4 is offered for a video. Watching
    // it stores 4, so 4 glows and the offer moves on to 5.
    SetPref(c.key, 3);
    OpenMap();
    ChooseMode(c.mode);
    // Drops the events logged while booting and opening, so the check below sees only what the tap
    // and its video logged.
    Events();
    ASSERT_TRUE(Click(Level(4)));
    Seconds(10.0);
    EXPECT_EQ(Pref(c.key), 4);
    EXPECT_TRUE(LoggedEvent(c.event));
    EXPECT_TRUE(Glows(4) && !Locked(4));
    EXPECT_EQ(Sprite(5), Tile(c.mode, "reward"));
    EXPECT_TRUE(Active("LevelPanel")) << "the player stays on the level panel";
  }
}

TEST_F(LevelSelectionTest, VideoThatDoesNotCompleteUnlocksNothing) {
  OpenMap();
  ChooseMode(0);
  Net().SetViewer(engine::AdViewer::CloseEarly);
  ASSERT_TRUE(Click(Level(1)));
  Seconds(10.0);
  EXPECT_EQ(Pref("UnlockedCityLevels"), 0);
  EXPECT_EQ(Sprite(1), "level_reward");
}

TEST_F(LevelSelectionTest, PlayableLevelSavesItsIndexAndLoadsTheNextScene) {
  struct Case {
    int mode;
    int level;
    const char* scene;
  };
  // Only off-road level 0 passes through the intro; the other two rows change one condition each,
  // the level or the mode.
  const Case cases[] = {{1, 0, "Off Road Intro Cut Scene"}, {1, 1, "WeatherSelection"}, {0, 0, "WeatherSelection"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " for mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    TearDown();
    SetUp();
    // A count of 2 makes level 2 playable in both modes, so its refused tap below comes from the
    // earlier tap and not from a lock.
    SetPref("UnlockedCityLevels", 2);
    SetPref("UnlockedOffRoadLevels", 2);
    OpenMap();
    ChooseMode(c.mode);
    ASSERT_TRUE(Click(Level(c.level)));
    EXPECT_EQ(Pref("SelectedLevel"), c.level);
    EXPECT_FALSE(Click(Level(2))) << "the level panel takes no more taps";
    EXPECT_GT(FramesUntilScene(c.scene), 0);
  }
}

TEST_F(LevelSelectionTest, UnlockKeyPastTheLastLevelShowsEveryLevelCompleted) {
  SetPref("UnlockedCityLevels", 25);
  OpenMap();
  ChooseMode(0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Sprite(i), "level_completed");
    EXPECT_TRUE(Tappable(i) && !Glows(i));
  }
  auto* screen = Screen();
  // Called directly, since no button 12 exists to tap. The index still reads 0 afterwards because
  // the refusal comes before anything is saved.
  screen->LevelBtnClick(12);
  EXPECT_TRUE(LoggedError("no level 12"));
  EXPECT_EQ(Pref("SelectedLevel"), 0);
}

TEST_F(LevelSelectionTest, BackReturnsToTheModePanelAndBackAgainToTheMainMenu) {
  OpenMap();
  // Off-road goes first because its backdrop differs from the mode panel's; the city shares
  // backdrop_dusk and would not reveal a missing reset.
  ChooseMode(1);
  ASSERT_TRUE(Click("LevelToModePAnel"));
  Seconds(1.5);
  EXPECT_FALSE(Active("LevelPanel"));
  EXPECT_EQ(Backdrop(), "backdrop_dusk") << "the mode panel belongs to neither mode";
  ChooseMode(0);
  EXPECT_EQ(Sprite(0), Tile(0, "selected")) << "the city's tiles again after the off-road ones";
  ASSERT_TRUE(Click("LevelToModePAnel"));
  Seconds(1.5);
  ASSERT_TRUE(Click("BackToMainMenu"));
  EXPECT_GT(FramesUntilScene("MainMenu"), 0);
}

}  // namespace

namespace {

// A mode whose level files give fewer levels than the map has buttons.
TEST_F(LevelSelectionTest, ButtonsPastTheModesLastLevelAreHiddenAndRefused) {
  SetPref("UnlockedCityLevels", 7);  // unclamped, past the last level
  OpenMap({}, {});
  ASSERT_EQ(Screen()->levelsPerMode.size(), 2u);
  const int levels = 4;
  // Fixed counts keep the test independent of the level files. The stored 7 exceeds 4, so level 4
  // would count as completed by its unlock alone and only the level count can refuse it.
  Screen()->levelsPerMode = {levels, 3};
  ChooseMode(0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Active(Level(i)), i < levels) << Level(i);
  for (int i = 0; i < levels; ++i) EXPECT_EQ(Sprite(i), "level_completed");
  EXPECT_FALSE(Click(Level(levels)));
  Screen()->LevelBtnClick(levels);  // a stray call, as a bad binding would make
  EXPECT_TRUE(LoggedError("no level " + std::to_string(levels)));
  EXPECT_EQ(Pref("SelectedLevel"), 0);
  // Comes last, since a successful tap changes SelectedLevel, which the refusal above expects to
  // be still 0.
  ASSERT_TRUE(Click(Level(levels - 1))) << "a completed level can be replayed";
  EXPECT_EQ(Pref("SelectedLevel"), levels - 1);
}

}  // namespace
