// Remote switches of the placements: on only for exactly "True"; the banner
// layouts screens apply; the panel that carries the bottom-left banner.

#include "ads_fixture.h"

#include "ads/ads_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace game_test {
namespace {

// The first value is the one that switches a placement on; the other five must all leave it off.
const char* const kSwitchValues[] = {"True", "true", "TRUE", "False", "", "default"};

// The slot is used twice: as the number in the "BannersArea" object's name and as the index into
// the manager's _bannerShowing. A row therefore has to name the slot its show method really fills.
struct BannerSwitch {
  const char* key;
  int slot;
  void (game::AdsCalling::*show)();
};

const BannerSwitch kBannerSwitches[] = {
    {"BannerTopLeft", 0, &game::AdsCalling::ShowLeftBanner},
    {"BannerTopRight", 1, &game::AdsCalling::ShowRightBanner},
    {"BannerBottomLeft", 2, &game::AdsCalling::ShowBottomLeft},
    {"AdaptiveBanner", 3, &game::AdsCalling::ShowAdaptiveBanner},
};

struct InterstitialSwitch {
  const char* key;
  void (game::AdsCalling::*show)();
};

const InterstitialSwitch kInterstitialSwitches[] = {
    {"InterInGameCutScene", &game::AdsCalling::ShowInterInGameCutScene},
    {"InterUnderDelevopment", &game::AdsCalling::ShowInterUnderDelevopment},
};

// The area is a scene object and the showing flag is manager state. They are read separately
// because they can differ, as when a disabled panel hides its banner but leaves the area active.
class AdsSwitchesTest : public AdsTest {
 protected:
  bool AreaActive(int slot) { return Active("BannersArea " + std::to_string(slot)); }
  bool BannerShowing(int slot) { return Manager()._bannerShowing[static_cast<std::size_t>(slot)]; }
};

TEST_F(AdsSwitchesTest, EachPlacementRunsOnlyForExactlyTrue) {
  Launch();
  for (const char* value : kSwitchValues) {
    // The std::string makes this a comparison of text; two const char* would be compared by
    // address.
    const bool on = std::string(value) == "True";
    for (const BannerSwitch& banner : kBannerSwitches) {
      SCOPED_TRACE(std::string(banner.key) + " = '" + value + "'");
      // All values run in one launch, so the banner shown for "True" would still be up for "true"
      // and look like a wrong match.
      Calling().HideAllBanner();
      SetRemote(banner.key, value);
      (Calling().*banner.show)();
      EXPECT_EQ(AreaActive(banner.slot), on);
      EXPECT_EQ(BannerShowing(banner.slot), on);
    }
    for (const InterstitialSwitch& inter : kInterstitialSwitches) {
      SCOPED_TRACE(std::string(inter.key) + " = '" + value + "'");
      SetRemote(inter.key, value);
      (Calling().*inter.show)();
      // Read before any frame runs: the countdown panel has to open within the call itself.
      EXPECT_EQ(Active("_Timer_Panel"), on);
      // Five seconds outlast the fixture's 3 s countdown, so this panel is gone before the next
      // case looks for it.
      Seconds(5.0);
    }
  }
}

// The remote map holds only what differs from DefaultRemote; areas gives the expected state of
// slots 0 to 3, for the area and its banner alike.
struct LayoutCase {
  const char* name;
  std::map<std::string, std::string> remote;
  bool layoutB;
  bool areas[4];
};

const LayoutCase kLayouts[] = {
    {"A, no top-left and no adaptive: nothing", {{"BannerTopLeft", "False"}, {"AdaptiveBanner", "False"}}, false,
     {false, false, false, false}},
    {"A, top-left without top-right: area 0 alone", {{"BannerTopRight", "False"}}, false, {true, false, false, false}},
    {"A, every switch on: the top pair", {}, false, {true, true, false, false}},
    {"A, top-left in lower case: the adaptive banner", {{"BannerTopLeft", "true"}}, false,
     {false, false, false, true}},
    {"B, two banners on: the adaptive banner", {{"TwoBanners", "True"}}, true, {false, false, false, true}},
    {"B, two banners off: the top pair", {}, true, {true, true, false, false}},
};

TEST_F(AdsSwitchesTest, BannerLayoutsFollowTheirSwitches) {
  Launch();
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    // Defaults go back first because the cases share a launch. Without this, the first case's
    // BannerTopLeft "False" would leak into the second, which expects area 0.
    for (const auto& [key, value] : DefaultRemote()) SetRemote(key, value);
    for (const auto& [key, value] : c.remote) SetRemote(key, value);
    // BannerBottomLeft is "True" in every case, so slot 2 is up before the layout runs. Each row
    // expects it off, which proves the hiding.
    Calling().ShowBottomLeft();  // a layout starts by hiding everything
    if (c.layoutB)
      Calling().ShowBannerLayoutB();
    else
      Calling().ShowBannerLayoutA();
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(AreaActive(slot), c.areas[slot]) << "area " << slot;
      EXPECT_EQ(BannerShowing(slot), c.areas[slot]) << "banner " << slot;
    }
  }
}

TEST_F(AdsSwitchesTest, AdsPanelCarriesTheBottomLeftBannerWhileEnabled) {
  Launch();
  engine::GameObject* panel = engine::GameObject::Create("PausePanel");
  // Adding the component while the object is inactive makes the SetActive(true) below its first
  // enabling.
  panel->SetActive(false);
  panel->AddComponent<game::Ads_Panel>();
  panel->SetActive(true);
  EXPECT_TRUE(AreaActive(2));
  EXPECT_TRUE(BannerShowing(2));
  panel->SetActive(false);
  EXPECT_FALSE(BannerShowing(2));
  EXPECT_TRUE(AreaActive(2)) << "the area stays as it is";
}

}  // namespace
}  // namespace game_test
