/*
 * Opens the spin wheel from the rewards screen and follows a spin from the weighted draw, through
 * the turning wheel, to the prize panel and the claim. The drawn segment is held as an angle in
 * the wheel's reward value; the resting position, the prize index, the caption and the payout are
 * all checked against it. Tests must open the wheel first, as the wheel pointer is null before
 * that. The last tests cover prize texts and the reading of prize settings without a spin.
 */
#include "reward_panels_fixture.h"

#include "menus/spin_wheel.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace {

class SpinWheelTest : public menus_test::RewardPanelsTest {
 protected:
  void OpenWheel() {
    ASSERT_TRUE(Click("OpenSpinWheel"));
    Frames(1);
    wheel = engine->FindObjectOfType<game::SpinWheel>();
    ASSERT_NE(wheel, nullptr);
  }

  // Spins and runs frames until the prize panel shows; false past 60 s.
  bool SpinToPrize() {
    // A refused click fails at once, so a disabled button is not mistaken for a slow spin.
    if (!Click("Spin")) return false;
    for (int i = 0; i < 60 * 60; ++i) {
      Frames(1);
      // An open panel from an earlier spin would end this loop on its first frame, so callers that
      // spin repeatedly claim the prize in between.
      if (Active("rewardPanel")) return true;
    }
    return false;
  }

  game::SpinWheel* wheel = nullptr;
};

TEST_F(SpinWheelTest, DrawFollowsTheSegmentWeights) {
  OpenWheel();
  constexpr int kDraws = 840;
  std::map<int, int> counts;
  for (int n = 0; n < kDraws; ++n) {
    // Runs only the draw routine, without turning the wheel, which keeps 840 samples affordable.
    // The frames that follow let the routine finish before its reward is read.
    wheel->StartRoutine(wheel->SetReward());
    Frames(44);
    ++counts[static_cast<int>(wheel->reward)];
  }
  // Maps segment angle to weight. The weights add up to 42, the divisor below, so 840 draws give
  // 20 expected hits per unit of weight.
  const std::map<int, int> weights{{22, 20}, {68, 2}, {110, 4}, {157, 8}, {-23, 8}};
  for (const auto& [angle, weight] : weights) {
    const double expected = kDraws * weight / 42.0;
    // Standard deviation of a binomial count. For weight 20 the expected count is 400 and sigma
    // about 14.5, so the check accepts roughly 342 to 458; for weight 2 it is 40 with a margin of
    // about 25.
    const double sigma = std::sqrt(expected * (1.0 - weight / 42.0));
    EXPECT_NEAR(counts[angle], expected, 4.0 * sigma) << "segment " << angle;
  }
  // The three remaining segments carry no weight, so a single hit is an error and no tolerance
  // applies.
  for (int never : {-159, -115, -68}) EXPECT_EQ(counts[never], 0) << "segment " << never;
}

TEST_F(SpinWheelTest, EverySpinRestsOnTheDrawnSegmentAndShowsItsPrize) {
  OpenWheel();
  for (int spin = 0; spin < 4; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    // A separate fixed seed for each spin makes the draws repeatable while still giving each spin
    // its own random sequence.
    engine->random.Seed(100 + static_cast<std::uint64_t>(spin));
    ASSERT_TRUE(SpinToPrize());
    EXPECT_LE(std::fabs(game::SpinWheel::SignedAngle(wheel->WheelAngle(), wheel->reward)), 1.f);
    const auto index = game::SpinWheel::PrizeIndexForAngle(static_cast<int>(wheel->reward));
    ASSERT_TRUE(index.has_value());
    const game::RewardData& prize = wheel->rewardData[static_cast<std::size_t>(*index)];
    EXPECT_EQ(Find("rewardText")->GetComponent<engine::Text>()->text, game::SpinWheel::PrizeText(prize));
    EXPECT_TRUE(Find("Spin")->GetComponent<engine::Button>()->interactable);

    // Read after the spin and before the claim, so the difference is what the claim alone paid.
    const int cash = engine::PlayerPrefs::GetInt("Cash");
    ASSERT_TRUE(Click("OnClickClaimButton"));
    EXPECT_FALSE(Active("rewardPanel"));
    // Only prizes in Coins change the balance; for any other unit the expected gain is 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Cash"), cash + (prize.unit == "Coins" ? prize.amount : 0));
  }
}

// The caption a player reads under the pin is the prize the spin pays.
TEST_F(SpinWheelTest, TheCaptionUnderThePinNamesThePrize) {
  OpenWheel();
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    engine->random.Seed(200 + static_cast<std::uint64_t>(spin));
    ASSERT_TRUE(SpinToPrize());
    Frames(1);
    const engine::GameObject* top = nullptr;
    float highest = -1e9f;
    for (int k = 0; k < game::SpinWheel::kSegmentCount; ++k) {
      const engine::GameObject* caption = Find("segmentCaption " + std::to_string(k));
      ASSERT_NE(caption, nullptr);
      // The position is relative to the wheel's centre, so its length is the caption's distance
      // from that centre and its largest y marks the caption at the top, under the pin.
      const glm::vec2 at = caption->GetComponent<engine::RectTransform>()->anchoredPosition;
      EXPECT_NEAR(glm::length(at), 175.f, 0.5f) << "captions stay on their circle";
      // The comma joins both assignments into the one statement the condition guards, so the
      // height and the caption change together.
      if (at.y > highest) highest = at.y, top = caption;
    }
    const auto index = game::SpinWheel::PrizeIndexForAngle(static_cast<int>(wheel->reward));
    ASSERT_TRUE(index.has_value());
    const game::RewardData& prize = wheel->rewardData[static_cast<std::size_t>(*index)];
    // A prize without an amount is captioned with its unit, as a bare 0 would tell the player
    // nothing.
    EXPECT_EQ(top->GetComponent<engine::Text>()->text, prize.amount > 0 ? std::to_string(prize.amount) : prize.unit);
    ASSERT_TRUE(Click("OnClickClaimButton"));
  }
}

TEST_F(SpinWheelTest, SpinButtonsAreOffWhileTheWheelTurnsAndASecondSpinIsIgnored) {
  OpenWheel();
  ASSERT_TRUE(Click("Spin"));
  Frames(60);
  EXPECT_TRUE(wheel->spinning());
  EXPECT_FALSE(Click("Spin"));
  EXPECT_FALSE(Click("CloseSpinWheel"));
  wheel->Spin();  // bound elsewhere, it is still refused
  Frames(1);
  // The refused call must not stop the spin already under way.
  EXPECT_GT(wheel->spinSpeed, 0.f);
}

TEST_F(SpinWheelTest, PrizeTextShowsTheAmountOnlyWhenThereIsOne) {
  // With amount 0 the number is left out and a space stays before the closing colour tag; the text
  // with an amount has no such space.
  EXPECT_EQ(game::SpinWheel::PrizeText({4, 0, "Golden Horn", ""}),
            "<color=white>You got</color>\n<color=yellow>Golden Horn </color>!");
  EXPECT_EQ(game::SpinWheel::PrizeText({0, 100, "Coins", ""}),
            "<color=white>You got</color>\n<color=yellow>100 Coins</color>!");
}

TEST_F(SpinWheelTest, BadPrizesKeepTheBuiltInPrizeOfTheirSegment) {
  const scenes::RewardsSettings defaults = scenes::DefaultRewardsSettings();
  nlohmann::json data = {{"spinWheel", {{"prizes", nlohmann::json::array()}}}};
  // Eight valid entries with amounts 0, 10, 20 and so on, so that each amount shows which entry it
  // came from. Entries 2 and 3 are then spoilt in different ways: a negative amount and a value
  // that is not an object.
  for (int i = 0; i < 8; ++i) data["spinWheel"]["prizes"].push_back({{"unit", "Coins"}, {"amount", 10 * i}, {"weight", 1}});
  data["spinWheel"]["prizes"][2] = {{"unit", "Coins"}, {"amount", -5}, {"weight", 1}};
  data["spinWheel"]["prizes"][3] = "broken";
  const scenes::RewardsSettings s = scenes::ReadRewardsSettings(data);
  // The good neighbour keeps its own amount, so a bad entry neither shifts the others nor discards
  // the whole list.
  EXPECT_EQ(s.spinPrizes[1].amount, 10);
  EXPECT_EQ(s.spinPrizes[2].amount, defaults.spinPrizes[2].amount);
  EXPECT_EQ(s.spinPrizes[3].unit, defaults.spinPrizes[3].unit);
  EXPECT_EQ(s.spinWeights[1], 1);
  EXPECT_TRUE(LoggedError("spinWheel.prizes[2]"));

  // With every weight at 0 no segment could be drawn, so the whole set of default weights is used
  // instead.
  nlohmann::json silent = {{"spinWheel", {{"prizes", nlohmann::json::array()}}}};
  for (int i = 0; i < 8; ++i) silent["spinWheel"]["prizes"].push_back({{"unit", "Coins"}, {"amount", 1}, {"weight", 0}});
  EXPECT_EQ(scenes::ReadRewardsSettings(silent).spinWeights, defaults.spinWeights);
}

}  // namespace
