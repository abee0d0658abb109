// The profile scene: avatar, country and summary screens, then the main menu.
// The data file's contents are read with bad entries skipped.

#include "main_menu_fixture.h"

#include "menus/profile_handler.h"
#include "platform/services/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace menus_test {
namespace {

// Drives the profile scene by its button names and reads back which objects are active and which
// sprites they show. The clicks act on the scene itself, while Handler gives access to the lists
// and indices the pictures are compared with.
class ProfileTest : public MainMenuTest {
 protected:
  // The load is asked for first and carried out by ProcessLoads; the frame after it lets the new
  // components run their Start before a test looks at them.
  void OpenProfile() {
    Boot();
    engine->scenes.LoadScene("Profile");
    engine->scenes.ProcessLoads();
    Frames(1);
  }
  // The search result is dereferenced unchecked, so OpenProfile must have run first.
  game::ProfileHandler& Handler() const { return *engine->FindObjectOfType<game::ProfileHandler>(true); }
  std::string Sprite(std::string_view path) const { return Find(path)->GetComponent<engine::Image>()->sprite; }
  // Joins the names of all active screens, so comparing with one name also proves the other two
  // hidden: with two up at once it would give "avatarScreencountryScreen", with none an empty
  // text.
  std::string Screen() const {
    std::string shown;
    for (const char* s : {"avatarScreen", "countryScreen", "profileScreen"})
      if (Active(s)) shown += s;
    return shown;
  }
};

TEST_F(ProfileTest, ThePlayerPicksAnAvatarAndACountryAndGoesOnToTheMainMenu) {
  OpenProfile();
  // Counted once the scene is open, so that keys written while booting are not blamed on the
  // profile.
  const std::size_t savedKeys = services->prefs().Size();
  game::ProfileHandler& handler = Handler();
  EXPECT_EQ(Screen(), "avatarScreen");
  EXPECT_TRUE(Active("Canvas/avatarScreen/ClickAvatarBtn 0/highlighter"));

  ASSERT_TRUE(Click("ClickAvatarBtn 2"));
  EXPECT_EQ(handler.currentAvatar, 2);
  EXPECT_FALSE(Active("Canvas/avatarScreen/ClickAvatarBtn 0/highlighter"));
  EXPECT_TRUE(Active("Canvas/avatarScreen/ClickAvatarBtn 2/highlighter"));
  EXPECT_EQ(Sprite("selectedAvatarImage"), handler.avatarData[2].avatarSprite);
  ASSERT_TRUE(Click("SelectAvatarButton"));
  EXPECT_EQ(Screen(), "countryScreen");

  ASSERT_TRUE(Click("ClickCountryBtn 1"));
  EXPECT_EQ(Sprite("countryFlagImage"), handler.countryData[1].countrySprite);
  ASSERT_TRUE(Click("CountryBackCLick"));
  EXPECT_EQ(Screen(), "avatarScreen");
  EXPECT_TRUE(Active("Canvas/avatarScreen/ClickAvatarBtn 2/highlighter")) << "going back keeps the choice";
  ASSERT_TRUE(Click("SelectAvatarButton"));
  // No country is tapped again after going back to the avatars; the summary must still show the
  // flag of country 1 chosen earlier.
  ASSERT_TRUE(Click("SelectCountryButton"));
  EXPECT_EQ(Screen(), "profileScreen");
  EXPECT_EQ(Sprite("selectedAvatarImageProfile"), handler.avatarData[2].avatarSprite);
  EXPECT_EQ(Sprite("selectedCountryImageProfile"), handler.countryData[1].countrySprite);
  ASSERT_TRUE(Click("ProfileBackClick"));
  EXPECT_EQ(Screen(), "countryScreen");
  ASSERT_TRUE(Click("SelectCountryButton"));

  ASSERT_TRUE(Click("SaveProfile"));
  EXPECT_EQ(services->prefs().Size(), savedKeys) << "the profile saves nothing";
  EXPECT_TRUE(handler.loadSceneManager->gameObject().activeSelf());
  EXPECT_EQ(handler.loadSceneManager->nextSceneName, "MainMenu");
  // SaveProfile only activates the loading screen, so the scene change needs frames to pass: up to
  // 1200, or 20 s at 60 a second.
  EXPECT_GT(FramesUntilScene("MainMenu", 60 * 20), 0);
}

// Each choice's name sits under its picture, and no two cells of a grid meet.
TEST_F(ProfileTest, NamesSitUnderTheirPicturesAndCellsKeepApart) {
  OpenProfile();
  auto rectOf = [](const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->WorldRect(); };
  for (const char* grid : {"ClickAvatarBtn", "ClickCountryBtn"}) {
    std::vector<engine::UiRect> cells;
    // Buttons are numbered from 0 without gaps, and the first missing number ends the loop.
    for (int i = 0; Find(std::string(grid) + " " + std::to_string(i)); ++i) {
      const std::string button = std::string(grid) + " " + std::to_string(i);
      const engine::GameObject* label = Find(button)->Find("Label");
      ASSERT_NE(label, nullptr) << button;
      const engine::UiRect picture = rectOf(*Find(button)), name = rectOf(*label);
      // y grows upwards here, so a name lies below its picture when its top edge is no higher than
      // the picture's bottom edge.
      EXPECT_LE(name.max.y, picture.min.y) << button << ": the name overlaps the picture";
      // A cell is the smallest rectangle around picture and name together, so a name running into
      // a neighbour's picture counts as an overlap too.
      cells.push_back({glm::min(picture.min, name.min), glm::max(picture.max, name.max)});
    }
    // Without a minimum, a renamed button would leave the list empty and the pair checks below
    // would pass with nothing compared.
    ASSERT_GE(cells.size(), 4U) << grid;
    // Compares each pair once. Two cells overlap only when their ranges cross on both axes, and
    // the strict signs let edges touch: a cell ending at x = 100 and another starting there are
    // apart.
    for (std::size_t a = 0; a < cells.size(); ++a)
      for (std::size_t b = a + 1; b < cells.size(); ++b)
        EXPECT_FALSE(cells[a].min.x < cells[b].max.x && cells[a].max.x > cells[b].min.x &&
                     cells[a].min.y < cells[b].max.y && cells[a].max.y > cells[b].min.y)
            << grid << " " << a << " and " << b << " overlap";
  }
}

TEST_F(ProfileTest, AnIndexOutsideTheListsLeavesTheChoiceAsItWas) {
  OpenProfile();
  game::ProfileHandler& handler = Handler();
  handler.ClickAvatarBtn(-1);
  // The size is the first index past the end, so this and the -1 above test both borders of the
  // list.
  handler.ClickAvatarBtn(static_cast<int>(handler.avatarData.size()));
  handler.ClickCountryBtn(99);
  EXPECT_EQ(handler.currentAvatar, 0);
  EXPECT_EQ(handler.currentCountry, 0);
  EXPECT_TRUE(Active("Canvas/avatarScreen/ClickAvatarBtn 0/highlighter"));
}

TEST(ProfileDataTest, BadEntriesAreSkippedAndEmptyListsTakeTheBuiltInOnes) {
  // The reader's errors are collected from this engine's log, so the engine has to exist before
  // the data is read.
  engine::Engine engine;
  engine.log.echo = false;
  using nlohmann::json;
  const json data = {{"avatars",
                      {{{"sprite", "avatar_a"}, {"label", "A"}},
                       {{"sprite", "../secret"}},
                       {{"sprite", "avatar_b"}, {"label", 5}},
                       {{"sprite", "avatar_c"}}}},
                     {"countries", json::array()},
                     {"nextSceneName", ""}};
  const scenes::ProfileSettings settings = scenes::ReadProfileSettings(data);
  // Of the four avatars, the one with a path as sprite and the one with a number as label are
  // dropped. The last has no label and is kept, so a label may be missing but not of the wrong
  // type.
  ASSERT_EQ(settings.avatars.size(), 2u);
  EXPECT_EQ(settings.avatars[0].sprite, "avatar_a");
  EXPECT_EQ(settings.avatars[1].sprite, "avatar_c");
  EXPECT_FALSE(settings.countries.empty());
  EXPECT_EQ(settings.nextSceneName, "MainMenu");
  int errors = 0;
  for (const engine::LogLine& line : engine.log.TakeLines()) errors += line.level == engine::LogLevel::Error;
  // Two rejected avatars, the empty country list and the scene name make four.
  EXPECT_EQ(errors, 4);
}

}  // namespace
}  // namespace menus_test
