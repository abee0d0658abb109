/*
 * Drives the connectivity watch through losing and regaining the network and checks that the game
 * freezes and thaws with it. Each test overrides the network state, lets simulated seconds pass
 * and then asks Frozen or Running, which read the watch's flag, its panel and the time scale
 * together. The first check waits on game time, while later ones go on although game time stands
 * still, or a frozen game could never thaw.
 */
#include "state/internet_connectivity_checker.h"

#include "platform/core/time.h"
#include "platform/services/linux_os_services.h"
#include "platform/ui/button.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::test {
namespace {

class ConnectivityTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    auto* root = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(root);
    scenes::AddSoundAndPrompts(*root);
    // Instance is read right after the builder, so the watch must register itself while being
    // built. A failed ASSERT here keeps the test body from running with null pointers.
    checker = InternetConnectivityChecker::Instance;
    ASSERT_NE(checker, nullptr);
    panel = checker->disconnectPanel.get();
    ASSERT_NE(panel, nullptr);
  }

  void Online(bool online) { services->network().SetOverride(online); }
  // Turns seconds into frames at 60 a second, with 0.5 added so the cast rounds to nearest: 1.05 s
  // gives 63.5, cut to 63 frames, which is one second and three frames to spare.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  bool Frozen() const { return checker->isDisconnected && panel->activeSelf() && engine::Time::timeScale() == 0.f; }
  // Wants a scale of exactly 1, so Running and Frozen can both be false, as they are while
  // something else has paused the game.
  bool Running() const { return !checker->isDisconnected && !panel->activeSelf() && engine::Time::timeScale() == 1.f; }

  InternetConnectivityChecker* checker = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(ConnectivityTest, LosingTheNetworkFreezesTheGameAndRegainingItThaws) {
  // Six seconds take the watch past its first delay, so what follows depends on the repeat
  // interval alone.
  Seconds(6);
  EXPECT_TRUE(Running());
  Online(false);
  Seconds(1.05);
  EXPECT_TRUE(Frozen());
  const float frozenAt = engine::Time::time();
  Seconds(3);
  EXPECT_EQ(engine::Time::time(), frozenAt);
  Online(true);
  Seconds(1.05);
  EXPECT_TRUE(Running());
}

TEST_F(ConnectivityTest, TheFirstCheckComesAfterFiveSecondsOfGameTime) {
  Online(false);
  Seconds(4.9);
  EXPECT_TRUE(Running());
  // 294 frames have passed and 12 more make 306, just over the 300 that five seconds take.
  Seconds(0.2);
  EXPECT_TRUE(Frozen());
}

TEST_F(ConnectivityTest, APausedStartDelaysTheFirstCheck) {
  engine::Time::SetTimeScale(0.f);
  Online(false);
  Seconds(20);
  // Only the flag is checked, since the scale of 0 set by the test itself would make Running
  // false.
  EXPECT_FALSE(checker->isDisconnected);
  engine::Time::SetTimeScale(1.f);
  Seconds(5.1);
  EXPECT_TRUE(Frozen());
}

// An advert countdown or the pause screen setting the scale while the panel
// is up does not start the game behind it; the last scale they set is
// overridden by the watch's 1 on reconnecting.
TEST_F(ConnectivityTest, TheFreezeHoldsWhateverElseSetsTheTimeScale) {
  Seconds(5.1);
  Online(false);
  Seconds(1.05);
  ASSERT_TRUE(Frozen());
  const float frozenAt = engine::Time::time();
  for (float other : {1.f, 0.0001f, 0.001f, 1.f}) {
    engine::Time::SetTimeScale(other);
    // Half a second is shorter than the check interval, so the freeze has to hold between checks
    // as well.
    Seconds(0.5);
    EXPECT_TRUE(Frozen()) << "after another part set " << other;
  }
  EXPECT_EQ(engine::Time::time(), frozenAt);
  Online(true);
  Seconds(1.05);
  EXPECT_TRUE(Running());
  EXPECT_GT(engine::Time::time(), frozenAt);
}

// A watch that goes away while offline does not leave the game frozen.
TEST_F(ConnectivityTest, ADestroyedWatchReleasesItsFreeze) {
  Seconds(5.1);
  Online(false);
  Seconds(1.05);
  ASSERT_TRUE(Frozen());
  // The scale set during the freeze is masked, not lost: it is the 1 read back once the freeze is
  // gone.
  engine::Time::SetTimeScale(1.f);
  engine::Destroy(&checker->gameObject());
  Frames(1);
  EXPECT_FALSE(engine::Time::frozen());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ConnectivityTest, ReconnectingAlwaysResumesAtFullSpeed) {
  Seconds(5.1);
  // Set only after the first check is past, because at this scale game time would barely move and
  // the five seconds would not run out.
  engine::Time::SetTimeScale(0.0001f);  // a pause screen was up
  Online(false);
  Seconds(1.05);
  EXPECT_TRUE(Frozen());
  Online(true);
  Seconds(1.05);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ConnectivityTest, ThePanelButtonAsksForTheWifiSettings) {
  engine::GameObject* button = panel->Find("OpenWiFiSettings");
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  const auto& requests = services->os().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, engine::OsRequest::Kind::OpenWifiSettings);
  EXPECT_TRUE(requests[0].accepted);
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "android.settings.WIFI_SETTINGS"));
}

TEST_F(ConnectivityTest, ASecondWatcherRemovesItself) {
  // A Ref reads as false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second watcher");
  second->AddComponent<InternetConnectivityChecker>();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(InternetConnectivityChecker::Instance, checker);
}

TEST_F(ConnectivityTest, AnUnusableIntervalFallsBackToOneSecond) {
  // Set before the first check. The watch writes the replacement back into the field, as the last
  // line confirms.
  checker->checkInterval = std::numeric_limits<float>::quiet_NaN();
  Seconds(5.1);
  Online(false);
  Seconds(1.05);
  EXPECT_TRUE(Frozen());
  EXPECT_FLOAT_EQ(checker->checkInterval, 1.f);
}

}  // namespace
}  // namespace game::test
