// The speeding fine, paid by watching a rewarded video.

#include "hud_fixture.h"

#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"

#include <string>

namespace {

using hud_test::HudTest;

class HudChallanTest : public HudTest, public ::testing::WithParamInterface<bool> {};

// A watched video pays the fine and hands the bus back behind a fade; with
// no video the panel stays open for another try. No coins are taken.
TEST_P(HudChallanTest, FineIsPaidByTheVideo) {
  const bool fill = GetParam();
  Net().SetFill(fill);
  Launch({0, 0, {{"Cash", 300}}});
  engine::GameObject& police = *engine::GameObject::Create("police", &Manager().gameObject());
  Manager().objtoDemolish = &police;
  Hud().ActiveCinematics();
  Hud().subtitle->gameObject().SetActive(true);
  Hud().ChallanPanel->SetActive(true);

  ASSERT_TRUE(Click("PlayChalanWithReward"));
  if (!fill) {
    Seconds(3.0);
    EXPECT_TRUE(Active("ChallanPanel"));
    EXPECT_TRUE(police.activeSelf());
    EXPECT_FALSE(Active("rccCanvas"));
    return;
  }
  ASSERT_TRUE(RunUntil([this] { return !Active("ChallanPanel"); }, 20.0));
  ASSERT_TRUE(RunUntil([&] { return !police.activeSelf(); }, 5.0));
  EXPECT_FALSE(Active("subtitle"));
  EXPECT_TRUE(Active("rccCanvas"));
  EXPECT_TRUE(Vehicle().canControl);
  EXPECT_FLOAT_EQ(Body().drag, 0.01f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Cash"), 300);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudChallanTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "AdvertLoaded" : "NoAdvert");
});

}  // namespace
