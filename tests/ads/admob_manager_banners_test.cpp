/*
 * Checks how banner slots in the ad manager behave against the simulated advert network: showing,
 * hiding, destroying, failed loads, and giving way to full-screen adverts. The tests call the
 * manager by slot number and step the engine wherever a load or a close has to finish first.
 * Showing is recorded as soon as it is asked for, while loaded turns true only when a load comes
 * back, so the place of Advance between two calls decides which state is being tested. The
 * expectations rest on the order, sizes and positions of the four built-in banner units.
 */
#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::testing {
namespace {

class AdmobBannerTest : public AdmobFixture {
 protected:
  // The pointer is borrowed from the manager's slot, and the slot number goes straight into
  // _bannerViews, so pass configured slots only.
  engine::AdBannerView* View(int slot) { return manager->_bannerViews[slot].get(); }
  // An emptied slot gives false instead of a null dereference. False therefore doesn't tell a
  // hidden banner from a missing one; tests that expect a hidden banner ask
  // View(slot)->IsVisible() instead.
  bool Visible(int slot) { return View(slot) && View(slot)->IsLoaded() && View(slot)->IsVisible(); }
};

TEST_F(AdmobBannerTest, ShowLoadsOnceWithTheUnitsSizeAndPosition) {
  BuildAndStart();
  manager->Show_BannerAd(2);
  // No frame has run yet, so the first load is still pending. The showing flag alone has to turn
  // this call away, or slot 2 would get a second view.
  manager->Show_BannerAd(2);
  EXPECT_TRUE(Logged("Already bannerShowing [2] because _bannerShowing[2]==true"));
  EXPECT_TRUE(Logged("Banner Not Loaded at index 2 so loading to Show"));
  manager->Show_BannerAd(3);
  Advance(1.0);
  // Three shows but two banners: one for slot 2, whose repeat was refused, and one for slot 3.
  ASSERT_EQ(net().State().banners.size(), 2u);
  EXPECT_TRUE(manager->_bannerLoaded[2]);
  EXPECT_TRUE(Visible(2));
  EXPECT_EQ(View(2)->GetAdSize(), engine::AdSize::MediumRectangle());
  EXPECT_EQ(View(2)->GetPosition(), engine::AdPosition::BottomLeft);
  EXPECT_EQ(View(3)->GetAdSize().kind, engine::AdSizeKind::Adaptive);
  EXPECT_EQ(View(3)->GetAdSize().width, net().Settings().screenWidth) << "adaptive at full width";
  EXPECT_EQ(View(3)->GetPosition(), engine::AdPosition::Top);
  EXPECT_EQ(manager->_BannerAdUnit[3]._adsize, View(3)->GetAdSize());
}

TEST_F(AdmobBannerTest, ABannerHiddenWhileItLoadsIsHiddenAgainWhenLoaded) {
  BuildAndStart();
  manager->Show_BannerAd(0);
  // Hiding before the first frame catches the load under way. The flag is already false when the
  // load comes back, so the loaded handler hides the view again.
  manager->Hide_BannerAd(0);
  const engine::AdBannerView* loading = View(0);
  ASSERT_TRUE(loading);
  Advance(1.0);
  EXPECT_TRUE(manager->_bannerLoaded[0]);
  EXPECT_FALSE(View(0)->IsVisible());
  EXPECT_TRUE(Logged("OnBannerAdLoaded Called Hide Because _bannerShowing[index] == false"));

  manager->Show_BannerAd(0);
  EXPECT_EQ(View(0), loading) << "shown again without a new load";
  EXPECT_TRUE(Visible(0));
  EXPECT_TRUE(Logged("Banner showb at index 0"));
}

TEST_F(AdmobBannerTest, DestroyEmptiesTheSlotAndTheNextShowLoadsAgain) {
  BuildAndStart();
  manager->Show_BannerAd(1);
  Advance(1.0);
  // Sharing ownership keeps the old view alive after the slot lets go of it, so it can still be
  // asked whether it was destroyed, and a new view can't reuse its address and spoil the
  // comparison below.
  const std::shared_ptr<engine::AdBannerView> first = manager->_bannerViews[1];
  manager->Destroy_BannerAd(1);
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(manager->_bannerViews[1]);
  EXPECT_FALSE(manager->_bannerLoaded[1]);
  EXPECT_FALSE(manager->_bannerShowing[1]);
  manager->Show_BannerAd(1);
  Advance(1.0);
  EXPECT_NE(manager->_bannerViews[1], first);
  EXPECT_TRUE(Visible(1));
}

// A banner whose load brought nothing is loaded again by the next show,
// instead of showing an empty banner for the rest of the run.
TEST_F(AdmobBannerTest, AFailedBannerLoadsAgainOnTheNextShow) {
  BuildAndStart([&] { manager->_ExtraErrorLogs = true; });
  // Fill goes off after the start, so the failure hits the banner load and not the first loads of
  // the full-screen formats.
  net().SetFill(false);
  manager->Show_BannerAd(0);
  Advance(1.0);
  EXPECT_FALSE(manager->_bannerLoaded[0]);
  EXPECT_TRUE(Logged("_bannerViews 0 Banner ad failed to load with error: code 3: No fill"));
  EXPECT_TRUE(Logged("Load error string: code 3: No fill"));

  net().SetFill(true);
  // Hiding clears the showing flag, so the next show can't be refused as already showing and gets
  // as far as the load.
  manager->Hide_BannerAd(0);
  manager->Show_BannerAd(0);
  Advance(1.0);
  EXPECT_TRUE(Visible(0));
  EXPECT_EQ(net().State().banners.size(), 1u) << "the failed banner object is gone";
}

TEST_F(AdmobBannerTest, ReplacingABannerObjectKeepsTheSlotsFlags) {
  BuildAndStart();
  manager->Show_BannerAd(0);
  Advance(1.0);
  const std::shared_ptr<engine::AdBannerView> first = manager->_bannerViews[0];
  manager->LoadAndShow_BannerAd_UPDATED(0);
  Advance(1.0);
  EXPECT_TRUE(first->IsDestroyed()) << "no banner is left on screen beyond reach";
  EXPECT_EQ(net().State().banners.size(), 1u);
  // A banner that loads with its showing flag false is hidden at once, so a visible one means the
  // flag outlived the replacement.
  EXPECT_TRUE(Visible(0));
}

TEST_F(AdmobBannerTest, AllBannersHideWhileAFullScreenAdvertIsUpAndComeBackAfterwards) {
  BuildAndStart();
  ASSERT_TRUE(manager->Advanced.HideAllBannersWhenFullScreenAdShown);
  manager->Show_BannerAd(0);
  manager->Show_BannerAd(2);
  Advance(1.0);
  manager->ShowInterstitialAd(0);
  EXPECT_FALSE(View(0)->IsVisible());
  EXPECT_FALSE(View(2)->IsVisible());
  // The hide moves the mark from _bannerShowing to _bannerShowingForAllADs: the slot counts as not
  // showing but is remembered for the return. The close moves it back.
  EXPECT_TRUE(manager->_bannerShowingForAllADs[0]);
  EXPECT_FALSE(manager->_bannerShowing[0]);

  // The game hides slot 2 while the advert is up: it stays hidden afterwards.
  manager->Hide_BannerAd(2);
  Advance(2.0);
  ASSERT_FALSE(net().State().screen) << "the interstitial has closed";
  EXPECT_TRUE(Visible(0));
  EXPECT_TRUE(manager->_bannerShowing[0]);
  EXPECT_FALSE(manager->_bannerShowingForAllADs[0]);
  EXPECT_FALSE(View(2)->IsVisible());
  EXPECT_FALSE(manager->_bannerShowing[2]);
}

TEST_F(AdmobBannerTest, AppOpenWithTheTopOnlyRuleHidesOnlyTopBanners) {
  BuildAndStart([&] { manager->Advanced = {false, true}; });
  for (int slot = 0; slot < 4; ++slot) manager->Show_BannerAd(slot);
  Advance(1.0);

  // This rule applies to the app-open advert alone, so an interstitial has to leave all four slots
  // untouched first.
  manager->ShowInterstitialAd(0);
  for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Visible(slot)) << "an interstitial hides nothing; slot " << slot;
  Advance(2.0);
  ASSERT_FALSE(net().State().screen);

  manager->ShowAppOpenAdIfAvailable(0);
  ASSERT_TRUE(manager->isShowingAppopen);
  EXPECT_FALSE(View(0)->IsVisible());  // top left
  EXPECT_FALSE(View(1)->IsVisible());  // top right
  EXPECT_TRUE(View(2)->IsVisible());   // bottom left stays
  EXPECT_FALSE(View(3)->IsVisible());  // top
  Advance(2.0);
  for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Visible(slot)) << "back after the app-open advert; slot " << slot;
}

TEST_F(AdmobBannerTest, SlotsOutsideTheUnitListAreRefusedWithAWarning) {
  BuildAndStart();
  // With four slots the valid range is 0 to 3: 4 is the first number past it, 9 lies further out
  // and -1 lies below it.
  manager->Show_BannerAd(4);
  manager->Hide_BannerAd(-1);
  manager->Destroy_BannerAd(9);
  EXPECT_TRUE(Logged("AdmobManager.Show_BannerAd: slot 4 is not configured (4 slots)"));
  EXPECT_TRUE(net().State().banners.empty());
}

}  // namespace
}  // namespace game::testing
