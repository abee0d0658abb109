// The garage: stepping through the bus list, buying, trying by video and
// selecting a bus.

#include "main_menu_fixture.h"

#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <string>

namespace menus_test {
namespace {

// The tests drive the real menu scene and read the result back from the garage's public fields,
// the named objects and the saved prefs. SelectedVehicle has to be written before OpenGarage,
// because the garage picks the bus it opens on from that pref.
class BusSelectionTest : public MainMenuTest {
 protected:
  // The size is cast before the subtraction, so an empty list gives -1 and not a huge unsigned
  // number.
  int Last() const { return static_cast<int>(Garage().vehicles.size()) - 1; }
  int Price(int index) const { return Garage().vehicles[static_cast<std::size_t>(index)].price; }

  // A Next or Previous tap and the bus change it starts, input block included.
  void Step(const char* button) {
    // A failed ASSERT here returns from Step alone: the test is marked as failed, but its caller
    // carries on.
    ASSERT_TRUE(Click(button));
    // The input block lifts between 2.55 and 2.75 s after the tap, so 2.8 s ends with the new bus
    // in place and taps accepted again.
    Seconds(2.8);
  }

  // Which offer the garage shows.
  std::string Offer() const {
    // Names are joined with + in the fixed order of the list, such as priceObject+buyButton.
    // Comparing the whole string therefore also proves that the objects left out of it are hidden.
    std::string offer;
    for (const char* o : {"priceObject", "buyButton", "selectButton", "TryBtn"})
      if (Active(o)) offer += std::string(offer.empty() ? "" : "+") + o;
    return offer;
  }
};

// The car parked in the showroom is a car a player recognises: a body, a
// glass cabin and four wheels standing on the floor, not one bare box. It
// drives off once the garage opens.
TEST_F(BusSelectionTest, TheShowroomCarStandsOnFourWheelsAndLeavesWhenTheGarageOpens) {
  OpenMenu();
  engine::GameObject* car = Find("Traffic");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<engine::MeshRenderer>(), nullptr) << "the car is its parts, not one box";
  int wheels = 0;
  for (const auto& part : car->children()) {
    if (part->name != "wheel") continue;
    ++wheels;
    const engine::MeshRenderer::Bounds tyre = part->GetComponent<engine::MeshRenderer>()->bounds();
    EXPECT_NEAR(tyre.min().y, 0.f, 0.05f) << "on the floor";
  }
  EXPECT_EQ(wheels, 4);
  for (const char* part : {"body", "cabin"}) EXPECT_NE(car->Find(part), nullptr) << part;

  ASSERT_TRUE(Click("StartButtonClick"));
  Seconds(1.0);
  // The pointer taken before the tap is read again here, so the car must be switched off and not
  // destroyed.
  EXPECT_FALSE(car->activeInHierarchy());
}

TEST_F(BusSelectionTest, TheDataFileGivesAtLeastSixBusesTheFirstFree) {
  OpenGarage();
  // An ASSERT, since Price indexes the list unchecked and must not run on an empty one.
  ASSERT_GE(Garage().vehicles.size(), 6u);
  EXPECT_EQ(Price(0), 0);
  for (int i = 1; i <= Last(); ++i) EXPECT_GT(Price(i), 0) << "bus " << i;
}

struct WrapCase {
  const char* name;
  bool fromLast;  // the garage opens on the last bus, else on the first
  const char* button;
  bool toLast;
};

class BusSelectionWrapTest : public BusSelectionTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BusSelectionWrapTest, TheListWrapsAround) {
  const WrapCase& c = GetParam();
  // The pref is needed before the garage opens, so the last bus is written as a plain 5 and the
  // ASSERT below ties that number to the loaded list.
  SetPref("SelectedVehicle", c.fromLast ? 5 : 0);
  OpenGarage();
  ASSERT_EQ(Last(), 5) << "the cases are written for the six buses of the data file";
  Step(c.button);
  EXPECT_EQ(Garage().currentVehicle, c.toLast ? Last() : 0);
  EXPECT_TRUE(Active("vehicle " + std::to_string(Garage().currentVehicle)));
}

// The case name becomes part of the test name, where GoogleTest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(BusSelectionEnds, BusSelectionWrapTest,
                         ::testing::Values(WrapCase{"PreviousFromFirst", false, "PrevClick", true},
                                           WrapCase{"NextFromLast", true, "NextClick", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusSelectionTest, ABusChangeDrivesOutThenInAndIgnoresTapsMeanwhile) {
  OpenGarage();
  ASSERT_TRUE(Click("NextClick"));
  EXPECT_FALSE(Garage().canvasgroup->interactable);
  EXPECT_FALSE(Click("NextClick")) << "the garage takes no taps while a bus changes";
  // A direct call bypasses the canvas group that refused the tap, so this checks that the handler
  // itself ignores a second change.
  Garage().NextClick();
  // The index must switch between 1.25 and 1.35 s, while the buttons stay blocked past 2.55 s and
  // are free by 2.75 s. A change in the animation lengths moves these limits and the wait in Step.
  Seconds(1.25);
  EXPECT_EQ(Garage().currentVehicle, 0);
  Seconds(0.1);
  EXPECT_EQ(Garage().currentVehicle, 1);
  EXPECT_TRUE(Active("vehicle 1"));
  EXPECT_TRUE(Garage().busInAD->isPlaying());
  Seconds(1.2);
  EXPECT_FALSE(Garage().canvasgroup->interactable);
  Seconds(0.2);
  EXPECT_TRUE(Garage().canvasgroup->interactable);
  EXPECT_EQ(Garage().currentVehicle, 1) << "the tap during the change did nothing";
  EXPECT_EQ(Offer(), "priceObject+buyButton");
  EXPECT_EQ(TextOf("priceText"), std::to_string(Price(1)));
  // The bar uses the bus's speed value directly as its fill, with no scaling in between.
  EXPECT_FLOAT_EQ(Find("Speed")->GetComponent<engine::Image>()->fillAmount(), Garage().vehicles[1].speed);
}

TEST_F(BusSelectionTest, BuyingAtExactlyTheBalanceLeavesNoCoinsAndOffersSelect) {
  OpenGarage();
  Step("NextClick");
  // Cash is set after the garage has opened, so the purchase must work from the stored balance.
  // Price equal to balance is the edge: it has to be accepted and leave exactly 0.
  SetPref("Cash", Price(1));
  ASSERT_TRUE(Click("buyButton"));
  EXPECT_EQ(Pref("Cash"), 0);
  EXPECT_EQ(Pref("Vehicle1"), 1);
  EXPECT_EQ(TextOf("CashText"), "0");
  EXPECT_EQ(Offer(), "selectButton");
  EXPECT_FALSE(Active("notEnoughPanel"));

  SetPref("Cash", 5000);
  // Called directly because the buy button is no longer offered. A second charge would show as
  // 5000 less the price.
  Garage().Buy();
  EXPECT_EQ(Pref("Cash"), 5000) << "an owned bus is never paid for twice";
}

TEST_F(BusSelectionTest, TooFewCoinsShowTheNotEnoughPanelAndWriteNothing) {
  OpenGarage();
  Step("NextClick");
  // One coin short is the other side of the edge tested above.
  SetPref("Cash", Price(1) - 1);
  ASSERT_TRUE(Click("buyButton"));
  EXPECT_TRUE(Active("notEnoughPanel"));
  EXPECT_EQ(Pref("Cash"), Price(1) - 1);
  EXPECT_EQ(Pref("Vehicle1"), 0);
  ASSERT_TRUE(Click("CloseNotEnough"));
  EXPECT_FALSE(Active("notEnoughPanel"));
  EXPECT_EQ(Offer(), "priceObject+buyButton");
}

struct TryCase {
  const char* name;
  // Compared by exact text: True turns the offer on, while true in lower case counts as off.
  const char* remoteSwitch;
  bool offered;
};

class BusSelectionTryTest : public BusSelectionTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(BusSelectionTryTest, TheTryOfferFollowsTheRemoteSwitch) {
  const TryCase& c = GetParam();
  SetPref("SelectedVehicle", 2);  // unowned: the garage opens on it
  OpenGarage({false, false, {{"RewardedVideoTryVehicle", c.remoteSwitch}}});
  EXPECT_FALSE(Active("TryBtn")) << "the first opening's check runs before the switch is read";
  // Stepping from bus 2 to bus 3 runs the status check again, this time with the switch known.
  // That is why ownership is then written for Vehicle3.
  Step("NextClick");
  EXPECT_EQ(Active("TryBtn"), c.offered);
  SetPref("Vehicle3", 1);
  Garage().CheckVehicleStatus();
  EXPECT_FALSE(Active("TryBtn")) << "never on an owned bus";
}

INSTANTIATE_TEST_SUITE_P(BusSelectionSwitch, BusSelectionTryTest,
                         ::testing::Values(TryCase{"On", "True", true}, TryCase{"Off", "False", false},
                                           TryCase{"LowerCase", "true", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusSelectionTest, AWatchedTryVideoLetsTheBusBeSelectedUntilALevelStarts) {
  SetPref("SelectedVehicle", 2);
  OpenGarage({false, false, {{"RewardedVideoTryVehicle", "True"}}});
  Garage().CheckVehicleStatus();  // any check after the first opening offers the trial
  Events();
  ASSERT_TRUE(Click("TryBtn"));
  ASSERT_TRUE(RunUntil([] { return Pref("TryVehicle2") == 1; }, 60.0));
  EXPECT_TRUE(LoggedEvent("TryBus_2"));
  Seconds(0.6);
  EXPECT_EQ(Offer(), "selectButton") << "a trial shows Select without the price";

  SetPref("TryVehicle2", 0);  // what the next level start writes
  // Writing a pref does not redraw the garage; the offer changes only when the status is checked
  // again.
  Garage().CheckVehicleStatus();
  EXPECT_EQ(Offer(), "priceObject+buyButton+TryBtn");
  EXPECT_EQ(Pref("Vehicle2"), 0);
}

TEST_F(BusSelectionTest, AFailedTryVideoWritesNothing) {
  Net().SetFill(false);
  SetPref("SelectedVehicle", 2);
  OpenGarage({false, false, {{"RewardedVideoTryVehicle", "True"}}});
  Garage().CheckVehicleStatus();
  ASSERT_TRUE(Click("TryBtn"));
  EXPECT_TRUE(RunUntil([this] { return Active("AdnotAvaileblePAnel"); }, 10.0));
  // The long wait after the panel gives a late reward time to arrive, so the zero below means that
  // none was granted.
  Seconds(20.0);
  EXPECT_EQ(Pref("TryVehicle2"), 0);
  EXPECT_EQ(Offer(), "priceObject+buyButton+TryBtn");
}

struct SelectCase {
  const char* name;
  const char* interSwitch;
  bool showInter;
};

class BusSelectionSelectTest : public BusSelectionTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(BusSelectionSelectTest, SelectSavesTheBusLogsItAndLoadsTheLevelMap) {
  const SelectCase& c = GetParam();
  SetPref("Vehicle4", 1);
  SetPref("SelectedVehicle", 4);
  OpenGarage({false, false, {{"InterSelectBus", c.interSwitch}}});
  // The garage already shows bus 4, so overwriting the saved choice with 0 makes the 4 read below
  // proof that Select wrote it.
  SetPref("SelectedVehicle", 0);
  Events();
  ASSERT_TRUE(Click("selectButton"));
  EXPECT_EQ(Pref("SelectedVehicle"), 4);
  EXPECT_TRUE(LoggedEvent("SelectBus_4"));
  game::LoadSceneManager& loading = *Menu().loading;
  EXPECT_TRUE(loading.gameObject().activeSelf());
  EXPECT_EQ(loading.nextSceneName, "LevelSelection");
  EXPECT_EQ(loading.ShowInter, c.showInter);
  Frames(1);
  EXPECT_EQ(InterstitialAsked(), c.showInter);
  EXPECT_GT(FramesUntilScene("LevelSelection", 60 * 60), 0);
}

INSTANTIATE_TEST_SUITE_P(BusSelectionInterstitial, BusSelectionSelectTest,
                         ::testing::Values(SelectCase{"WithInterstitial", "True", true},
                                           SelectCase{"WithoutInterstitial", "False", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusSelectionTest, ABusNeitherOwnedNorTriedCannotBeSelected) {
  SetPref("SelectedVehicle", 3);
  OpenGarage();
  // Called directly, since Select is not offered for this bus and the method has to refuse by
  // itself.
  Garage().SelectVehicle();
  EXPECT_EQ(Pref("SelectedVehicle"), 3) << "the saved choice stays as it was";
  EXPECT_FALSE(Menu().loading->gameObject().activeSelf());
}

TEST_F(BusSelectionTest, ASavedBusOutsideTheListOpensTheGarageOnTheFirstBus) {
  SetPref("SelectedVehicle", 99);
  OpenGarage();
  EXPECT_EQ(Garage().currentVehicle, 0);
  // Bus 0 is free, so it can be selected without the test writing an ownership pref.
  EXPECT_EQ(Offer(), "selectButton");
}

TEST_F(BusSelectionTest, ShowroomDoorsOpenAndClose) {
  OpenGarage();
  engine::Animator& door = *Garage().vehicles[0].busDoor;
  Garage().OpenBusDoor();
  EXPECT_NE(door.currentStateName(), "doorOpen") << "the door opens a step later";
  Frames(2);
  EXPECT_EQ(door.currentStateName(), "doorOpen");
  Garage().CloseBusDoor();
  // Closing takes effect within the call, unlike opening, so no frame is run before the state is
  // read.
  EXPECT_EQ(door.currentStateName(), "doorClose");
}

}  // namespace
}  // namespace menus_test
