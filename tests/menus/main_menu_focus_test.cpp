// The main menu's screen changes behind the curtain, and focus mode over
// either screen.

#include "main_menu_fixture.h"

#include "platform/media/animator.h"

#include <gtest/gtest.h>

#include <string>

namespace menus_test {
namespace {

// Plays the menu through clicks, direct calls and counted frames, and reads back which named
// objects are active. A screen change runs in three steps: the curtain covers the old screen,
// cameras and panels swap behind it, and the new panel comes on once the curtain has lifted. The
// tests stop just before and just after each step, so both the order and the timing are pinned.
// Focus mode has no curtain; its tests check that each object switched off comes back afterwards.
// Curtain() gives the animator's current state name, which tells covering from uncovering.
std::string Curtain(const game::MainMenu& menu) { return menu.transAnimator->currentStateName(); }

TEST_F(MainMenuTest, StartCoversTheMenuThenUncoversTheGarage) {
  OpenMenu();
  // Empties the event list, so the ClickStartButton looked for at the end comes from the click
  // below.
  Events();
  ASSERT_TRUE(Click("StartButtonClick"));
  EXPECT_EQ(Curtain(Menu()), "ScreenChnageTransIn");
  // The frame counts close in on the swap: nothing may have changed after 28 frames, and
  // everything must have by 32, so it falls at about half a second.
  Frames(28);  // 0.47 s
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_EQ(Menu().activeScreen, game::ActiveScreen::MainMenu);
  Frames(4);  // 0.53 s
  EXPECT_EQ(Menu().activeScreen, game::ActiveScreen::BusSelection);
  EXPECT_FALSE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("timelineBus"));
  EXPECT_FALSE(Active("mmCamera"));
  EXPECT_TRUE(Active("bsCamera"));
  EXPECT_EQ(Curtain(Menu()), "ScreenChnageTransOut");
  EXPECT_FALSE(Active("busSelectionPanel"));
  Frames(24);  // 0.93 s
  EXPECT_TRUE(Active("busSelectionPanel"));
  EXPECT_TRUE(Active("vehicle 0")) << "the garage opens on the selected bus";
  EXPECT_EQ(Pref("Vehicle0"), 1);
  EXPECT_TRUE(LoggedEvent("ClickStartButton"));
}

TEST_F(MainMenuTest, BackCoversTheGarageThenUncoversTheMenu) {
  OpenGarage();
  ASSERT_TRUE(Click("BusSelectionToMenu"));
  // Back sets activeScreen at the click itself, while Start sets it at the swap. The garage panel
  // still stays up until the curtain covers it.
  EXPECT_EQ(Menu().activeScreen, game::ActiveScreen::MainMenu);
  Frames(28);
  EXPECT_TRUE(Active("busSelectionPanel"));
  Frames(4);
  EXPECT_FALSE(Active("busSelectionPanel"));
  EXPECT_FALSE(Active("vehicle 0"));
  EXPECT_FALSE(Active("bsCamera"));
  EXPECT_TRUE(Active("mmCamera"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  Frames(24);
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_TRUE(Active("timelineBus"));
}

TEST_F(MainMenuTest, ATapDuringAScreenChangeStartsNoSecondChange) {
  OpenMenu();
  Events();
  ASSERT_TRUE(Click("StartButtonClick"));
  Frames(10);
  // After 10 frames, about 0.17 s, the menu panel is still up and its button still takes the
  // click, so the menu itself has to ignore it.
  ASSERT_TRUE(Click("StartButtonClick"));
  Seconds(2.0);
  int opened = 0;
  for (const std::string& e : Events()) opened += e == "ClickStartButton";
  EXPECT_EQ(opened, 1);
}

struct FocusCase {
  const char* name;
  bool inGarage;
  const char* screenPanel;
  const char* screenCamera;
};

class MainMenuFocusTest : public MainMenuTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(MainMenuFocusTest, FocusModeHidesTheScreenShowingAndShowsTheOrbitCamera) {
  const FocusCase& c = GetParam();
  if (c.inGarage)
    OpenGarage();
  else
    OpenMenu();
  Menu().ActiveFocusPanel(true);
  EXPECT_FALSE(Active(c.screenPanel));
  EXPECT_FALSE(Active(c.screenCamera));
  EXPECT_FALSE(Active("topCash"));
  EXPECT_TRUE(Active("focusPanel"));
  EXPECT_TRUE(Active("rotationalCam"));
  if (c.inGarage) {
    EXPECT_FALSE(Active("mainMenuPanel")) << "the other screen stays as it was";
    EXPECT_FALSE(Active("mmCamera"));
  }
  EXPECT_TRUE(Active("mobileDrag")) << "the drag goes on reaching the orbit area";

  Menu().ActiveFocusPanel(false);
  EXPECT_TRUE(Active(c.screenPanel));
  EXPECT_TRUE(Active(c.screenCamera));
  EXPECT_TRUE(Active("topCash"));
  EXPECT_FALSE(Active("focusPanel"));
  EXPECT_FALSE(Active("rotationalCam"));
}

INSTANTIATE_TEST_SUITE_P(MainMenuScreens, MainMenuFocusTest,
                         ::testing::Values(FocusCase{"MainMenu", false, "mainMenuPanel", "mmCamera"},
                                           FocusCase{"Garage", true, "busSelectionPanel", "bsCamera"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, RotationalPanelSwitchesTheMenuAgainstTheFocusPanel) {
  OpenMenu();
  // The argument works the opposite way to ActiveFocusPanel: false brings the focus panel, true
  // the menu.
  Menu().RotationalPanelIsActive(false);
  EXPECT_FALSE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("topCash"));
  EXPECT_TRUE(Active("focusPanel"));
  Menu().RotationalPanelIsActive(true);
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_TRUE(Active("topCash"));
  EXPECT_FALSE(Active("focusPanel"));
}

}  // namespace
}  // namespace menus_test
