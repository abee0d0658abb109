// The pause screen: time scale, sound, banners, and its interstitial.

#include "hud_fixture.h"

#include "menus/load_scene_manager.h"

#include <string>

namespace {

using hud_test::HudTest;

bool AreaActive(int slot) {
  const engine::GameObject* area = game::AdsCalling::Instance->BannersArea[static_cast<std::size_t>(slot)].get();
  return area && area->activeSelf();
}

// Pause slows the game almost to a stop and mutes the in-game sounds; the
// pause screen carries the bottom-left banner. Resume undoes all of it.
TEST_F(HudTest, PauseAndResume) {
  Launch();
  ASSERT_TRUE(Click("GamePause"));
  EXPECT_TRUE(Active("PanelPause"));
  EXPECT_EQ(TimeScale(), game::TUiManager::kPausedTimeScale);
  EXPECT_FALSE(Hud().loading->ShowInter);
  EXPECT_FLOAT_EQ(MixerLevel("sfx"), game::SoundManager::kPausedLevel);
  EXPECT_FALSE(Click("GamePause")) << "the panel covers the HUD";
  Frames(2);
  EXPECT_TRUE(AreaActive(game::AdsCalling::kBottomLeftSlot));
  EXPECT_TRUE(AreaActive(game::AdsCalling::kAdaptiveSlot));

  ASSERT_TRUE(Click("ResumeGame"));
  EXPECT_FALSE(Active("PanelPause"));
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_FLOAT_EQ(MixerLevel("sfx"), game::SoundManager::VolumeToDecibels(engine::PlayerPrefs::GetFloat("Sound")));
  Frames(2);
  EXPECT_FALSE(AreaActive(game::AdsCalling::kBottomLeftSlot)) << "play shows no bottom-left banner";
  EXPECT_TRUE(AreaActive(game::AdsCalling::kAdaptiveSlot));
}

class HudPauseInterstitialTest : public HudTest, public ::testing::WithParamInterface<bool> {};

// With "InterGamePause" on, the pause screen opens when the interstitial
// closes (or when its countdown ends without one). The countdown hands the
// game back at full speed; the pause screen slows it again.
TEST_P(HudPauseInterstitialTest, PauseScreenAfterTheInterstitialFreezesTheGameAgain) {
  const bool fill = GetParam();
  Net().SetFill(fill);
  Launch({0, 0, {}, {{"InterGamePause", "True"}}});
  ASSERT_TRUE(Click("GamePause"));
  EXPECT_FALSE(Active("PanelPause"));
  EXPECT_TRUE(Hud().loading->ShowInter);
  EXPECT_EQ(TimeScale(), 0.f) << "the countdown holds the game";

  ASSERT_TRUE(RunUntil([this] { return Active("PanelPause"); }, 20.0));
  EXPECT_EQ(interstitialsShown, fill ? 1 : 0);
  EXPECT_EQ(TimeScale(), game::TUiManager::kPausedTimeScale);
  Seconds(2.0);
  EXPECT_EQ(TimeScale(), game::TUiManager::kPausedTimeScale);

  ASSERT_TRUE(Click("ResumeGame"));
  EXPECT_EQ(TimeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudPauseInterstitialTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AdvertLoaded" : "NoAdvert");
                         });

}  // namespace
