// Level completion: the wait, the optional interstitial, the reward, the
// unlock and the completion event.

#include "hud_fixture.h"

#include "level/complete_panel.h"
#include "menus/load_scene_manager.h"
#include "menus/text_value_animator.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"
#include "state/in_app_review.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using hud_test::HudTest;

constexpr int kStartCash = 200;
constexpr int kCollectedCoins = 120;  // four passengers and two checkpoints

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct CompletionCase {
  const char* label;
  int mode;
  int level;
  int newestBefore;
  int newestAfter;
  const char* event;  // empty: no completion event
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.label; }

class HudCompletionTest : public HudTest, public ::testing::WithParamInterface<CompletionCase> {};

// The panel opens 7 s after the door, with the reward banked, the newest
// level unlocked only when it was the one played, and the collected coins
// shown but not banked.
TEST_P(HudCompletionTest, PanelOpensAfterSevenSecondsWithTheRewardAndTheUnlock) {
  const CompletionCase& c = GetParam();
  const char* unlockKey = c.mode == 0 ? "UnlockedCityLevels" : "UnlockedOffRoadLevels";
  const char* otherKey = c.mode == 0 ? "UnlockedOffRoadLevels" : "UnlockedCityLevels";
  Launch({c.mode, c.level, {{unlockKey, c.newestBefore}, {otherKey, 4}, {"Cash", kStartCash}}});
  ASSERT_EQ(Manager().currentLevel, c.level);
  Events();
  Manager().collectedCoins = kCollectedCoins;

  Hud().LevelComplete();
  Seconds(6.9);
  EXPECT_FALSE(Active("LevelCompletePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), kStartCash);
  EXPECT_TRUE(Manager().bus->activeSelf()) << "the passengers walk off behind the bus meanwhile";
  Seconds(0.2);

  ASSERT_TRUE(Active("LevelCompletePanel"));
  EXPECT_EQ(interstitialsShown, 0);
  EXPECT_FALSE(Hud().loading->ShowInter);
  const int reward = hud_test::RewardOf(c.level);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), kStartCash + reward);
  EXPECT_EQ(PlayerPrefs::GetInt(unlockKey), c.newestAfter);
  EXPECT_EQ(PlayerPrefs::GetInt(otherKey), 4);
  const std::vector<std::string> events = Events();
  if (*c.event)
    EXPECT_EQ(events, std::vector<std::string>{c.event});
  else
    EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_FALSE(Manager().bus->activeSelf());
  EXPECT_FALSE(Manager().levelManager->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(MixerLevel("sfx"), game::SoundManager::kPausedLevel);

  Seconds(1.6);
  game::CompletePanel& panel = *Hud().completePaneScript;
  EXPECT_EQ(panel.levelReward->textField->text, std::to_string(reward));
  EXPECT_EQ(panel.collectedCoins->textField->text, std::to_string(kCollectedCoins));
  EXPECT_EQ(panel.totalCoins->textField->text, std::to_string(reward + kCollectedCoins));
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudCompletionTest,
    ::testing::Values(CompletionCase{"CityNewest", 0, 2, 2, 3, "Complete_CityLevel_21"},
                      CompletionCase{"CityReplay", 0, 2, 5, 5, "Complete_CityLevel_21"},
                      CompletionCase{"CityFirst", 0, 0, 0, 1, "Complete_CityLevel_01"},
                      CompletionCase{"OffRoadNewest", 1, 3, 3, 4, "Complete_OffRoadLevel_31"},
                      CompletionCase{"OffRoadReplay", 1, 2, 5, 5, ""}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.label); });

class HudCompletionInterstitialTest : public HudTest, public ::testing::WithParamInterface<bool> {};

// With "InterLevelComplete" on, the panel waits for the interstitial's
// countdown and its close; without an advert to show it opens at the end
// of the countdown. Either way it opens, and the reward is banked once.
TEST_P(HudCompletionInterstitialTest, PanelWaitsForTheInterstitial) {
  const bool fill = GetParam();
  Net().SetFill(fill);
  Launch({0, 1, {{"Cash", kStartCash}}, {{"InterLevelComplete", "True"}}});
  Hud().LevelComplete();
  Seconds(7.1);
  EXPECT_FALSE(Active("LevelCompletePanel")) << "the countdown comes first";
  EXPECT_TRUE(Hud().loading->ShowInter);
  EXPECT_EQ(TimeScale(), 0.f) << "the countdown holds the game";

  ASSERT_TRUE(RunUntil([this] { return Active("LevelCompletePanel"); }, 20.0));
  EXPECT_EQ(interstitialsShown, fill ? 1 : 0);
  EXPECT_EQ(TimeScale(), 1.f);
  Seconds(2.0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), kStartCash + hud_test::RewardOf(1));
}

INSTANTIATE_TEST_SUITE_P(Hud, HudCompletionInterstitialTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AdvertLoaded" : "NoAdvert");
                         });

// The player's way there: the drop-off door opened from its button completes the level.
TEST_F(HudTest, OpeningTheDoorAtTheDropOffCompletesTheLevel) {
  Launch({0, 4, {{"UnlockedCityLevels", 4}, {"Cash", kStartCash}}});
  Bus().busStatus = game::Drop;
  Manager().levelManager->showInappReview = true;
  Hud().doorOpenBtn->gameObject().SetActive(true);
  Hud().ShowSmallHint(" Nice Job ! Open the door now");
  Events();

  ASSERT_TRUE(Click("doorOpenBtn"));
  EXPECT_FALSE(Active("doorOpenBtn"));
  EXPECT_FALSE(Active("hintsmall"));
  ASSERT_TRUE(RunUntil([this] { return Active("LevelCompletePanel"); }, 9.0));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), kStartCash + hud_test::RewardOf(4));
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedCityLevels"), 5);
  EXPECT_TRUE(Contains(Events(), "Complete_CityLevel_41"));
  EXPECT_FALSE(Manager().CrowdwalkingLoop->isPlaying()) << "the crowd loop stops when the level completes";
  EXPECT_TRUE(game::InAppReview::Instance->ui.reviewDialog->activeSelf()) << "the level asks for a review";
}

// A second completion (a scene event firing twice) neither banks nor unlocks again.
TEST_F(HudTest, ASecondCompletionChangesNothing) {
  Launch({0, 3, {{"UnlockedCityLevels", 3}, {"Cash", kStartCash}}});
  Hud().LevelComplete();
  Seconds(3.0);
  Hud().LevelComplete();
  Seconds(7.0);
  ASSERT_TRUE(Active("LevelCompletePanel"));
  Hud().ActiveCompletePanel();
  Seconds(1.0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), kStartCash + hud_test::RewardOf(3));
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedCityLevels"), 4);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Complete_CityLevel_31"), 1);
}

// A damaged balance at the top of the saved int's range stays there.
TEST_F(HudTest, TheRewardNeverOverflowsTheBalance) {
  constexpr int kTop = std::numeric_limits<std::int32_t>::max();
  Launch({0, 0, {{"Cash", kTop - 10}}});
  Hud().ActiveCompletePanel();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), kTop);
}

}  // namespace
