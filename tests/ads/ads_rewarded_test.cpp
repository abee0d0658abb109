// The rewarded decision order, the network choice, and the two panels that
// tell the player no advert is available.

#include "ads_fixture.h"

#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "state/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>

namespace game_test {
namespace {

class AdsRewardedTest : public AdsTest {};

// The two rewarded formats share one request: with slot 0 empty, the loaded rewarded interstitial
// plays and pays the same callback.
TEST_F(AdsRewardedTest, RewardedInterstitialStandsInForAnEmptyRewardedSlot) {
  Launch();
  AdsTestOwner& owner = *Owner();
  auto shown = std::make_shared<int>(0);
  Facade().OnShowRewardedInterstitialAd.Add([shown] { ++*shown; });
  // Launch has already loaded slot 0, so it is emptied here. The 100 s latency then holds the
  // replacement load open, which keeps isLoadingRewardedAd[0] true when it is read.
  Manager().DestroyRewardedAd(0);
  ASSERT_TRUE(Net().SetLatency(100.0));
  Facade().ShowRewardedAd_Admob(0, owner.RewardCallback(), owner.FailCallback());
  EXPECT_EQ(*shown, 1);
  EXPECT_TRUE(Manager().isLoadingRewardedAd[0]) << "a rewarded load is asked for at the same time";
  Seconds(7.0);
  EXPECT_EQ(owner.rewards, 1);
  EXPECT_EQ(owner.failures, 0);
}

TEST_F(AdsRewardedTest, NothingLoadedAndNoFailureCallbackAsksForBothFormats) {
  Launch(NoFill());
  // No fill leaves both formats empty after Launch. The long latency keeps the two new requests
  // pending, so their flags can be read straight after the call.
  ASSERT_TRUE(Net().SetLatency(100.0));
  Facade().ShowRewardedAd_Admob(0, Owner()->RewardCallback());
  EXPECT_TRUE(Manager().isLoadingRewardedAd[0]);
  EXPECT_TRUE(Manager().isLoadingRewardedInterstitialAd[0]);
  EXPECT_FALSE(Active("adnotAvailable"));
  EXPECT_FALSE(Active("AdnotAvaileblePAnel"));
}

TEST_F(AdsRewardedTest, WithoutRewardedUnitsNeitherCallbackRuns) {
  Launch(WithManager([](game::AdmobManager& m) { m._RewardedAdUnit.clear(); }));
  AdsTestOwner& owner = *Owner();
  Facade().ShowRewardedAd_Admob(0, owner.RewardCallback(), owner.FailCallback());
  // Seven seconds is long enough for an advert to play and pay elsewhere in these tests, so a late
  // callback would show up in the sum.
  Seconds(7.0);
  EXPECT_EQ(owner.rewards + owner.failures, 0);
  EXPECT_EQ(CountLines("###AdsController### _RewardedAdUnit is Null"), 1);
}

TEST_F(AdsRewardedTest, NetworkChoiceTakesAdMobOnlyWhenListedAndLoaded) {
  Launch();
  AdsTestOwner& owner = *Owner();
  // With no network listed, the loaded AdMob adverts are passed over and the failure callback runs
  // at once. The counters carry on into the second half, where failures must stay at 1.
  Facade().adPriority.clear();
  Facade().ShowInterstitialAd_All(0);
  Facade().ShowRewardedAd_All(0, owner.RewardCallback(), owner.FailCallback());
  EXPECT_EQ(CountLines("No Ad Network is available"), 1);
  EXPECT_EQ(CountLines("No Rewarded Ad Available"), 1);
  EXPECT_EQ(owner.failures, 1);
  Facade().adPriority = {game::AdNetwork::AdMob};
  Facade().ShowRewardedAd_All(0, owner.RewardCallback(), owner.FailCallback());
  Seconds(7.0);
  EXPECT_EQ(owner.rewards, 1);
  EXPECT_EQ(owner.failures, 1);
}

TEST_F(AdsRewardedTest, NotAvailablePanelShowsOnceWithOneSoundForTwoSecondsOfGameTime) {
  Launch(NoFill());
  auto* sound = engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
  auto* ui = sound->gameObject().AddComponent<engine::AudioSource>();
  // With playOnAwake off, isPlaying() turns true only through the panel's sound.
  ui->playOnAwake = false;
  sound->UI_Source = ui;
  sound->sfxclips.resize(game::SoundManager::kClipCount);
  // The 5 s clip outlasts the 1 s wait below, so its position reveals a restart: about 1 s if left
  // alone, near 0 if played again.
  sound->sfxclips[game::SoundManager::BackButtonClick].audioclip = engine::AudioClip::Create("back", 5.f);

  Calling().ShowRewardedVideo(Owner()->RewardCallback(), nullptr);
  EXPECT_TRUE(ui->isPlaying());
  Seconds(1.0);
  Calling().ShowRewardedVideo(Owner()->RewardCallback(), nullptr);
  EXPECT_TRUE(Active("adnotAvailable"));
  EXPECT_GT(ui->time(), 0.5f) << "the second call played the sound again";
  // This is 2.5 s after the first call but 1.5 s after the second. A timer restarted by the second
  // call would keep the panel up until 3 s.
  Seconds(1.5);
  EXPECT_FALSE(Active("adnotAvailable")) << "the first call's panel ends on its own time";
}

TEST_F(AdsRewardedTest, AdFailedPanelRunsOnRealTimeWhileTheGameIsPaused) {
  Launch(NoFill());
  // At scale 0 game time stands still, so a panel that closes between 1.5 s and 2.5 s must be
  // counting real time. The scale must also still be 0 afterwards.
  engine::Time::SetTimeScale(0.f);
  Calling().ShowRewardedVideoTryVehicle(Owner()->RewardCallback(), nullptr);
  Seconds(1.5);
  EXPECT_TRUE(Active("AdnotAvaileblePAnel"));
  Seconds(1.0);
  EXPECT_FALSE(Active("AdnotAvaileblePAnel"));
  EXPECT_EQ(TimeScale(), 0.f);
}

}  // namespace
}  // namespace game_test
