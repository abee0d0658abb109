// Road-sign zones: shown only to a bus driving the way the sign faces, for
// two seconds, a second sign replacing the first at once.

#include "road_rules_fixture.h"

namespace game::test {
namespace {

class RoadSignTest : public RoadRulesTest {
 protected:
  bool PopupShown() const { return signs->SignImageContainer->activeSelf(); }
};

TEST_F(RoadSignTest, ASignShowsOnlyToABusDrivingItsWay) {
  BuildRoadRulesLevel();
  engine::GameObject* against = AddSignZone(15.f, TrafficSign::Right, 180.f);
  PlaceBus({0.f, 0.f, 15.f});
  Frames(3);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(against->activeSelf()) << "a sign passed the other way stays armed";

  PlaceBus({0.f, 0.f, -10.f});
  Frames(3);
  engine::GameObject* along = AddSignZone(25.f, TrafficSign::Right);
  PlaceBus({0.f, 0.f, 25.f});
  Frames(3);
  EXPECT_TRUE(PopupShown());
  EXPECT_FALSE(along->activeSelf()) << "a sign zone is used once";
  EXPECT_EQ(signs->SignboardImage->sprite, "sign_right");
  EXPECT_EQ(signs->msgText->text, "Turn right ahead");
}

// The pop sound at once; the voice 0.3 s later; the popup gone 2 s after it came.
TEST_F(RoadSignTest, ThePopupLastsTwoSecondsWithItsVoice) {
  BuildRoadRulesLevel();
  signs->ShowSigh(static_cast<int>(TrafficSign::Left));
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(PlayingClip(sound->UI_Source), SoundManager::ClipName(SoundManager::UIQuick1));
  Seconds(0.25);
  EXPECT_EQ(PlayingClip(sound->voice_Source), "-");
  Seconds(0.1);
  EXPECT_EQ(PlayingClip(sound->voice_Source), "voice_turn_left");
  Seconds(1.5);
  EXPECT_TRUE(PopupShown());
  Seconds(0.2);
  EXPECT_FALSE(PopupShown());
}

TEST_F(RoadSignTest, ASignWithoutAVoiceShowsInSilence) {
  BuildRoadRulesLevel();
  signs->ShowSigh(static_cast<int>(TrafficSign::animals));
  EXPECT_EQ(PlayingClip(sound->UI_Source), SoundManager::ClipName(SoundManager::UIQuick1));
  Seconds(1.9);
  EXPECT_TRUE(PopupShown());
  EXPECT_FALSE(sound->voice_Source->isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(PopupShown());
}

// A second sign replaces picture and text at once, and the first one's
// routine still hides the popup two seconds after it began.
TEST_F(RoadSignTest, ASecondSignReplacesTheFirstAndTheFirstStillHidesThePopup) {
  BuildRoadRulesLevel();
  signs->ShowSigh(static_cast<int>(TrafficSign::Left));
  Seconds(1.0);
  signs->ShowSigh(static_cast<int>(TrafficSign::animals));
  EXPECT_EQ(signs->SignboardImage->sprite, "sign_animals");
  EXPECT_EQ(signs->msgText->text, "Animals crossing");
  Seconds(1.1);
  EXPECT_FALSE(PopupShown()) << "hidden 2 s after the first sign";
  EXPECT_EQ(signs->msgText->text, "Animals crossing");
}

TEST_F(RoadSignTest, ASignNumberOutsideTheTableShowsNothing) {
  BuildRoadRulesLevel();
  signs->ShowSigh(12);
  signs->ShowSigh(-1);
  Frames(1);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "has no sign 12"));
}

}  // namespace
}  // namespace game::test
