/*
 * Checks banner views of a simulated ad network whose time moves when a test calls Advance. The
 * loading tests create a view, start a load, advance the clock and compare the log of event
 * strings written by the view's listeners, often along with the network's State entry for that
 * banner. The placement and size tests never load anything; they check the arithmetic against a
 * 960 by 540 screen. Both rely on the view being listed in State from creation, not from loading.
 */
#include "platform/services/ad_banner_view.h"

#include "ad_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

class AdBannerViewTest : public AdNetworkFixture {
 protected:
  // Listeners go on before the caller can start a load, so the log misses no event. The returned
  // pointer keeps the banner alive: dropping it counts as a release.
  std::shared_ptr<AdBannerView> Create(AdPosition position, AdSize size = AdSize::Banner()) {
    auto banner = net.CreateBannerView(net.TestUnitId(AdFormat::Banner), size, position);
    Record(*banner);
    return banner;
  }

  // All four events go into one list, so a comparison checks their order across event types as
  // well as their number. Listeners are added, not replaced, so recording one banner twice would
  // log each event twice.
  void Record(AdBannerView& banner) {
    banner.OnBannerAdLoaded.Add([this] { events.push_back("loaded"); });
    banner.OnBannerAdLoadFailed.Add([this](const AdError& e) { events.push_back("failed:" + std::to_string(e.code)); });
    banner.OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
    banner.OnAdPaid.Add([this](const AdValue& v) { events.push_back("paid:" + std::to_string(v.valueMicros)); });
  }
};

TEST_F(AdBannerViewTest, LoadsAfterTheLatencyThenReportsItsImpression) {
  auto banner = Create(AdPosition::Bottom);
  banner->LoadAd({});
  // The latency is 0.5 s: 0.45 s stops just short of it and the next 0.1 s crosses it at 0.55 s.
  Advance(0.45);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(banner->IsLoaded());
  Advance(0.1);
  EXPECT_EQ(events, (Events{"loaded", "impression", "paid:1000"}));

  const AdSimulatedState state = net.State();
  ASSERT_EQ(state.banners.size(), 1u);
  const AdBannerState& b = state.banners[0];
  EXPECT_EQ(b.unitId, "test-banner-0");
  EXPECT_EQ(b.size, AdSize::Banner());
  EXPECT_EQ(b.position, AdPosition::Bottom);
  EXPECT_TRUE(b.loaded);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.x, (960 - 320) / 2);
  EXPECT_EQ(b.y, 540 - 50);

  banner->Hide();
  EXPECT_FALSE(net.State().banners[0].visible);
  banner->Show();
  EXPECT_TRUE(net.State().banners[0].visible);
}

TEST_F(AdBannerViewTest, ABannerHiddenWhileLoadingAppearsWhenLoadedAndItsImpressionWaitsForShow) {
  auto banner = Create(AdPosition::Top);
  banner->LoadAd({});
  banner->Hide();
  bool visibleOnLoad = false;
  // Runs after the listener added by Record, so "loaded" is already logged. It reads visibility
  // first, then hides the banner again before an impression is counted.
  banner->OnBannerAdLoaded.Add([&] {
    visibleOnLoad = banner->IsVisible();
    banner->Hide();  // the owner still wants it hidden
  });
  Advance(1.0);
  EXPECT_TRUE(visibleOnLoad);
  EXPECT_EQ(events, (Events{"loaded"}));
  banner->Show();
  // One short frame is enough, because the load is done and only the impression was waiting for
  // the banner to be shown.
  Advance(1.0 / 60.0);
  EXPECT_EQ(events, (Events{"loaded", "impression", "paid:1000"}));
}

TEST_F(AdBannerViewTest, NoFillRaisesLoadFailed) {
  net.SetFill(false);
  auto banner = Create(AdPosition::Bottom);
  banner->LoadAd({});
  Advance(1.0);
  EXPECT_EQ(events, (Events{"failed:" + std::to_string(static_cast<int>(AdErrorCode::NoFill))}));
  EXPECT_FALSE(net.State().banners[0].loaded);
}

// The first load would be due at 0.5 s and the second at 0.7 s. The clock ends at 1.2 s, past
// both, so a single "loaded" shows that the second call replaced the first.
TEST_F(AdBannerViewTest, OnlyTheLatestLoadCompletes) {
  auto banner = Create(AdPosition::Bottom);
  banner->LoadAd({});
  Advance(0.2);
  banner->LoadAd({});
  Advance(1.0);
  EXPECT_EQ(events, (Events{"loaded", "impression", "paid:1000"}));
}

TEST_F(AdBannerViewTest, ADestroyedOrReleasedBannerHearsNothingAndLeavesTheState) {
  for (bool release : {false, true}) {
    SCOPED_TRACE(release ? "released" : "destroyed");
    events.clear();
    auto banner = Create(AdPosition::Bottom);
    banner->LoadAd({});
    // Works as a release because the test holds the last reference; the network does not keep a
    // banner alive by itself.
    if (release)
      banner.reset();
    else
      banner->Destroy();
    Advance(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(net.State().banners.empty());
  }
}

// x and y are the expected top left corner, with y growing downwards from the top edge.
struct PlacementCase {
  AdPosition position;
  AdSize size;
  int x;
  int y;
};

TEST_F(AdBannerViewTest, PositionsPlaceTheBannerOnTheScreen) {
  const AdSize banner = AdSize::Banner();
  // Centring halves the free space: a 320 by 50 banner gets (960 - 320) / 2 = 320 and (540 - 50) /
  // 2 = 245, the 300 by 250 one gets 330 and 145.
  const PlacementCase cases[] = {
      {AdPosition::Top, banner, 320, 0},          {AdPosition::Bottom, banner, 320, 490},
      {AdPosition::TopLeft, banner, 0, 0},        {AdPosition::TopRight, banner, 640, 0},
      {AdPosition::BottomLeft, banner, 0, 490},   {AdPosition::BottomRight, banner, 640, 490},
      {AdPosition::Center, banner, 320, 245},     {AdPosition::Center, AdSize::MediumRectangle(), 330, 145},
      {static_cast<AdPosition>(99), banner, 320, 490},  // unknown: bottom
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    auto view = net.CreateBannerView("unit", c.size, c.position);
    // New banners are appended, so the last entry is the view just created.
    const AdBannerState state = net.State().banners.back();
    EXPECT_EQ(state.x, c.x);
    EXPECT_EQ(state.y, c.y);
    view->Destroy();
  }
  auto custom = net.CreateBannerView("unit", banner, 12, 34);
  EXPECT_EQ(net.State().banners.back().position, AdPosition::Custom);
  EXPECT_EQ(net.State().banners.back().x, 12);
  // A named position replaces the custom coordinates, so x goes from 12 to 960 - 320 = 640.
  custom->SetPosition(AdPosition::TopRight);
  EXPECT_EQ(net.State().banners.back().x, 640);
}

TEST_F(AdBannerViewTest, SizesResolveAgainstTheScreen) {
  EXPECT_EQ(AdSize::Banner(), (AdSize{AdSizeKind::Banner, 320, 50}));
  EXPECT_EQ(AdSize::MediumRectangle(), (AdSize{AdSizeKind::MediumRectangle, 300, 250}));
  EXPECT_EQ(net.AnchoredAdaptiveSize(AdSize::FullWidth), (AdSize{AdSizeKind::Adaptive, 960, 90}));
  EXPECT_EQ(net.AnchoredAdaptiveSize(320), (AdSize{AdSizeKind::Adaptive, 320, 50}));
  EXPECT_EQ(net.AnchoredAdaptiveSize(600), (AdSize{AdSizeKind::Adaptive, 600, 75}));
  // A width beyond the screen and a negative one both resolve to the full 960.
  EXPECT_EQ(net.AnchoredAdaptiveSize(5000).width, 960);
  EXPECT_EQ(net.AnchoredAdaptiveSize(-20).width, 960);

  auto full = net.CreateBannerView("unit", AdSize::AnchoredAdaptive(AdSize::FullWidth), AdPosition::Bottom);
  EXPECT_EQ(full->GetAdSize(), (AdSize{AdSizeKind::Adaptive, 960, 90}));
  // A zero width cannot be laid out, so the view falls back to the standard banner size.
  auto broken = net.CreateBannerView("unit", AdSize::Custom(0, 50), AdPosition::Bottom);
  EXPECT_EQ(broken->GetAdSize(), AdSize::Banner());
}

}  // namespace
}  // namespace engine::testing
