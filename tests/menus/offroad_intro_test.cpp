// The off-road intro: its start, Skip with and without the rewarded video,
// Later, a failed video, and where it ends (the weather picker) when it plays
// through or is skipped.

#include "menu_screen_fixture.h"

#include "menus/load_scene_manager.h"
#include "menus/offroad_intro_manager.h"
#include "platform/core/time.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/light.h"
#include "platform/media/render_settings.h"
#include "platform/packages/cutscene/cut_scene_player.h"
#include "platform/ui/text.h"
#include "scenes/offroad_intro_scene.h"
#include "state/sound_manager.h"
#include "state/story_board.h"

#include <gtest/gtest.h>

#include <string>

namespace menus_test {
namespace {

// Plays the off-road intro with its real scene and follows each way out of it. Skip either leaves
// at once or, with the remote setting on, slows game time almost to a stop and offers a video.
// From that offer, Later and a failed video resume the intro, while a watched video leaves it.
// Every exit takes the same path: the transition, a second's wait, then the loading object with
// the weather picker as its target. The tests therefore watch three things: the time scale, the
// timeline's position and Leaving().
class OffroadIntroTest : public MenuScreenTest {
 protected:
  // Remote values are strings, so the switch is passed as "True" or "False". It has to be set
  // before the scene opens, and Open sees to that.
  void OpenIntro(bool rewardedSkip) {
    Open(scenes::kOffroadIntroSceneName, scenes::BuildOffroadIntroScene,
         {{"RewaredIntroCutScene", rewardedSkip ? "True" : "False"}});
  }
  game::OffroadIntroManager& Intro() const { return *engine->FindObjectOfType<game::OffroadIntroManager>(true); }
  engine::CutScenePlayer& Timeline() const { return *engine->FindObjectOfType<engine::CutScenePlayer>(true); }
  game::LoadSceneManager& Loading() const { return *Intro().loading; }
  std::string Transition() const { return Intro().trasitionAnimator->currentStateName(); }
  static std::string Sky() { return engine::RenderSettings::Current().skyboxName; }
  // Turns true once the loading object is up and aimed at the weather picker, which comes before
  // the scene itself changes. Tests that need the arrival go on to FramesUntilScene.
  bool Leaving() const { return Loading().gameObject().activeSelf() && Loading().nextSceneName == "WeatherSelection"; }
  // Checks before each step and once more after the last, so a condition that already holds costs
  // no frame. The limit counts engine frames and not scaled game time, so it still runs out while
  // the offer slows the game.
  bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30.0) {
    for (int frame = 0; frame < static_cast<int>(limitSeconds / kFrame); ++frame) {
      if (condition()) return true;
      engine->Step(kFrame);
    }
    return condition();
  }
};

TEST_F(OffroadIntroTest, StartsInDayLightWithTheCinematicBarsAndTheMusicPaused) {
  OpenIntro(false);
  EXPECT_EQ(Sky(), "SkyDay");
  EXPECT_EQ(Intro().directionallight->color, Intro().daylightColor);
  EXPECT_EQ(engine::RenderSettings::Current().fogColor, Intro().dayfogColor);
  EXPECT_EQ(Intro().storyboard->StoryBoardAnimator->currentStateName(), "ActiveStoryBoard");
  EXPECT_FALSE(Active("watchAdPanel"));
  EXPECT_FALSE(Active("loading"));

  game::SoundManager* sound = game::SoundManager::Instance;
  ASSERT_TRUE(sound && sound->bgm);
  // The music has to be playing before a pause can be seen, so it is started here and the intro is
  // loaded a second time.
  sound->PlayBgMusic(0);
  engine->scenes.LoadScene(scenes::kOffroadIntroSceneName);
  engine->scenes.ProcessLoads();
  Frames(2);
  EXPECT_TRUE(sound->bgm->isPaused());
}

TEST_F(OffroadIntroTest, SkipWithoutTheRemoteSettingLeavesForTheWeatherPickerAfterTheTransitionAndOneSecond) {
  OpenIntro(false);
  Seconds(2.0);
  ASSERT_TRUE(Click("ClickSkippBtn"));
  EXPECT_EQ(Transition(), "TransIn");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(Active("watchAdPanel"));
  // 0.9 s and then 0.2 s more put the two checks on either side of the one-second wait.
  Seconds(0.9);
  EXPECT_FALSE(Leaving()) << "not before 1 s";
  Seconds(0.2);
  EXPECT_TRUE(Leaving());
  EXPECT_GT(FramesUntilScene("WeatherSelection"), 0);
}

TEST_F(OffroadIntroTest, SkipWithTheRemoteSettingAllButStopsTheCutSceneUntilLater) {
  OpenIntro(true);
  Seconds(2.0);
  ASSERT_TRUE(Click("ClickSkippBtn"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::OffroadIntroManager::kSkipOfferTimeScale);
  EXPECT_TRUE(Active("watchAdPanel"));
  const double pausedAt = Timeline().time();
  Seconds(10.0);
  // At most 0.02 s of movement in 10 s means the cut scene runs at less than a five-hundredth of
  // its speed.
  EXPECT_LT(Timeline().time() - pausedAt, 0.02) << "the cut scene all but stops";
  EXPECT_FALSE(Leaving());

  ASSERT_TRUE(Click("ClickLaterBtn"));
  EXPECT_FALSE(Active("watchAdPanel"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  Seconds(1.0);
  // Measured from where the offer stopped it: the timeline must resume from that point, neither
  // jumping ahead nor starting over.
  EXPECT_NEAR(Timeline().time() - pausedAt, 1.0, 0.1) << "the cut scene goes on";
  EXPECT_FALSE(Leaving());
}

TEST_F(OffroadIntroTest, AWatchedVideoSkipsTheIntro) {
  OpenIntro(true);
  ASSERT_TRUE(Click("ClickSkippBtn"));
  ASSERT_TRUE(Click("ShowREwardedVideo"));
  ASSERT_TRUE(RunUntil([&] { return Leaving(); }, 40.0));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Transition(), "TransIn");
  EXPECT_GT(FramesUntilScene("WeatherSelection"), 0);
}

TEST_F(OffroadIntroTest, AFailedVideoShowsTheNoticeForTwoSecondsThenTheCutSceneGoesOn) {
  // Fill goes off before the intro opens, because Open runs ten seconds of boot in which adverts
  // would otherwise load.
  Net().SetFill(false);
  OpenIntro(true);
  ASSERT_TRUE(Click("ClickSkippBtn"));
  ASSERT_TRUE(Click("ShowREwardedVideo"));
  ASSERT_TRUE(RunUntil([&] { return Active("AdnotAvaileblePAnel"); }, 10.0));
  EXPECT_FALSE(Active("watchAdPanel"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::OffroadIntroManager::kSkipOfferTimeScale)
      << "still held while the notice is up";
  // The notice has to count real time. Game time is still slowed here, and at that scale 2.1 s of
  // frames would bring it nowhere near two seconds.
  Seconds(2.1);
  EXPECT_FALSE(Active("AdnotAvaileblePAnel"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(Leaving());
  ASSERT_TRUE(Click("ClickSkippBtn")) << "Skip can be pressed again";
  EXPECT_TRUE(Active("watchAdPanel"));
}

TEST_F(OffroadIntroTest, SkipOnceTheWayOutHasBegunHoldsNothingUp) {
  OpenIntro(false);
  ASSERT_TRUE(Click("ClickSkippBtn"));
  // Switching the setting on after the first Skip makes the second one eligible for the offer.
  // Opening it now would slow time in the middle of leaving and stall the exit.
  SetRemote("RewaredIntroCutScene", "True");
  ASSERT_TRUE(Click("ClickSkippBtn"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(Active("watchAdPanel"));
  Seconds(1.1);
  EXPECT_TRUE(Leaving());
}

TEST_F(OffroadIntroTest, PlayedThroughItRainsShowsTheDriverAndEndsInTheWeatherPicker) {
  using T = scenes::OffroadIntroTimes;
  OpenIntro(false);
  Seconds(T::kFirstCut + 1.5);  // the driver's line, the driver at the roadside
  EXPECT_TRUE(Active("driverContainer"));
  EXPECT_TRUE(Active("shotDriver"));
  EXPECT_FALSE(Active("shotBusStart"));
  EXPECT_NE(Find("subtitleText")->GetComponent<engine::Text>()->text, "");
  EXPECT_EQ(Sky(), "SkyDay");
  // The earlier wait is subtracted, so this lands 0.2 s after the rain starts, whatever the first
  // cut's time is.
  Seconds(T::kRainStarts - T::kFirstCut - 1.5 + 0.2);
  EXPECT_EQ(Sky(), "SkyRain");
  EXPECT_EQ(Intro().directionallight->color, Intro().rainLightColor);
  EXPECT_TRUE(Active("Rain"));
  // The Skip button's disappearance marks the beginning of the way out.
  EXPECT_TRUE(RunUntil([&] { return !Active("ClickSkippBtn"); }, T::kLeaving));
  EXPECT_EQ(Transition(), "TransIn") << "the way out starts with the transition";
  EXPECT_FALSE(Leaving());
  // The limit allows the one-second wait plus a small margin.
  EXPECT_TRUE(RunUntil([&] { return Leaving(); }, 1.2));
  EXPECT_GT(FramesUntilScene("WeatherSelection"), 0);
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

// The intro scene alone, without the services of a run.
class OffroadIntroWithoutServicesTest : public SceneFlowTest {};

// With no boot scene there is neither an advert gateway nor remote settings, and the intro must
// still respond to its buttons.
TEST_F(OffroadIntroWithoutServicesTest, WithoutAnAdvertGatewayWatchDoesNothingAndLaterStillResumes) {
  engine->scenes.RegisterScene(scenes::kOffroadIntroSceneName, scenes::BuildOffroadIntroScene);
  engine->scenes.LoadScene(scenes::kOffroadIntroSceneName);
  engine->scenes.ProcessLoads();
  Frames(2);
  auto& intro = *engine->FindObjectOfType<game::OffroadIntroManager>(true);
  // Without remote settings Skip never opens the offer, so its state is set up by hand: slowed
  // time and the panel showing.
  engine::Time::SetTimeScale(game::OffroadIntroManager::kSkipOfferTimeScale);
  intro.watchAdPanel->SetActive(true);
  ASSERT_TRUE(Click("ShowREwardedVideo"));
  Frames(60);
  // A second later nothing has moved: the offer is still up, with no notice and no loading.
  EXPECT_TRUE(intro.watchAdPanel->activeSelf());
  EXPECT_FALSE(intro.AdnotAvaileblePAnel->activeSelf());
  EXPECT_FALSE(intro.loading->gameObject().activeSelf());
  ASSERT_TRUE(Click("ClickLaterBtn"));
  EXPECT_FALSE(intro.watchAdPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(Click("ClickSkippBtn")) << "without remote settings the switch is off: Skip leaves at once";
  EXPECT_TRUE(intro.IsLeaving());
}

}  // namespace
}  // namespace menus_test
