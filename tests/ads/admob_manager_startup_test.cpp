/*
 * Follows the advert manager from construction to its first loaded adverts, and through the
 * conditions that stop it on the way. The chain under test is remote settings, consent, SDK start,
 * then staggered loads, and each step waits for the one before. Tests change the facade, the
 * units, the consent service or the device memory before or inside Build, because the chain runs
 * by itself as soon as time advances. They then read the manager's slots, the simulated network
 * and the log to see how far it got.
 */
#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using Lines = std::vector<std::string>;

// Whether `wanted` appear in this order among `lines` (other lines between them allowed).
bool InOrder(const Lines& lines, const Lines& wanted) {
  // Each search starts just after the previous match, so a line wanted twice must occur twice.
  // With lines A, X, B, wanting A, B succeeds, while wanting B, A fails because nothing follows B.
  // An empty wanted list gives true.
  auto it = lines.begin();
  for (const std::string& w : wanted) {
    it = std::find(it, lines.end(), w);
    if (it == lines.end()) return false;
    ++it;
  }
  return true;
}

class AdmobStartupTest : public AdmobFixture {};

// The checks fall between the staggered loads: one second in, only the interstitial is loading;
// two seconds later it is ready and the rewarded load has begun; three more seconds cover the
// second gap and the last load.
TEST_F(AdmobStartupTest, StartsAfterRemoteSettingsThenConsentThenSdkThenLoadsEachFormatInTurn) {
  Build();
  EXPECT_FALSE(manager->startStuffLoaded) << "nothing before the remote settings are loaded";
  Advance(1.0);
  ASSERT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_TRUE(manager->startStuffLoaded);
  EXPECT_TRUE(net().RaisesEventsOnMainThread());
  EXPECT_TRUE(net().State().initialized);
  EXPECT_TRUE(InOrder(AdmobLines(), {"Gathering consent.", "Consent CanRequestAds is False",
                                     "Consent information updated successfully.", "Consent form handled successfully.",
                                     "Consent obtained. Initializing ads...", "Ads SDK initialization complete."}));
  // First loads: interstitial, 2 s, rewarded, 2 s, rewarded interstitial.
  EXPECT_TRUE(manager->isLoadingInterstitialAd[0]);
  EXPECT_FALSE(manager->isLoadingRewardedAd[0]);
  Advance(2.0);
  EXPECT_TRUE(manager->_interstitialAd[0]);
  EXPECT_TRUE(manager->isLoadingRewardedAd[0]);
  EXPECT_FALSE(manager->isLoadingRewardedInterstitialAd[0]);
  Advance(3.0);
  EXPECT_TRUE(manager->_rewardedAd[0]);
  EXPECT_TRUE(manager->_rewardedInterstitialAd[0]);
  EXPECT_TRUE(manager->_appOpenAd[0]) << "app open loads once the SDK has started";
}

// No time is advanced after the second manager is added, so it must start from the settings
// already loaded instead of waiting for an update event that has passed.
TEST_F(AdmobStartupTest, StartsAtOnceWhenTheRemoteSettingsAreAlreadyLoaded) {
  Build();
  Advance(1.0);
  ASSERT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  engine::GameObject* late = engine::GameObject::Create("Late");
  AdmobManager* second = nullptr;
  {
    // The inner block ends the batch before the check below, by which time the new component has
    // its advert data.
    const engine::BuildBatch batch;
    second = late->AddComponent<AdmobManager>();
    ApplyAdNetworkData(DefaultAdNetworkData(), *second);
  }
  EXPECT_TRUE(second->startStuffLoaded);
}

class AdmobIdentifierRuleTest : public AdmobFixture, public ::testing::WithParamInterface<bool> {};

// Test mode (the facade's TestMode) gives every slot the network's test unit
// of its format; otherwise a slot loads with its unit's trimmed ANDROID text.
TEST_P(AdmobIdentifierRuleTest, SlotIdentifiers) {
  const bool testMode = GetParam();
  Build([&] {
    // Set inside the Build callback so that the mode and the unit texts are in place before the
    // start resolves them into slot identifiers. The spaces, tab and newline around the live texts
    // are there to be trimmed.
    facade->TestMode = testMode;
    manager->_BannerAdUnit[1].ANDROID = "  live-banner-1 \t";
    manager->_InterstitialAdUnit[0].ANDROID = " live-interstitial ";
    manager->_AppOpenAdUnit[0].ANDROID = "live-app-open\n";
  });
  Advance(1.0);
  EXPECT_EQ(manager->_TestMode, testMode);
  EXPECT_EQ(manager->_BannerAdId[1], testMode ? TestId(engine::AdFormat::Banner) : "live-banner-1");
  EXPECT_EQ(manager->InterstitialAdId[0], testMode ? TestId(engine::AdFormat::Interstitial) : "live-interstitial");
  // The rewarded units are not edited above, so outside test mode they keep the texts they were
  // given by default.
  EXPECT_EQ(manager->RewardedAdId[0], testMode ? TestId(engine::AdFormat::Rewarded) : "test-unit/android/rewarded");
  EXPECT_EQ(manager->RewardedInterstitialAdId[0],
            testMode ? TestId(engine::AdFormat::RewardedInterstitial) : "test-unit/android/rewarded-interstitial");
  EXPECT_EQ(manager->_AppOpenAdId[0], testMode ? TestId(engine::AdFormat::AppOpen) : "live-app-open");
  // Outside test mode the SDK start also sets the request configuration.
  const engine::AdRequestConfiguration configuration = net().GetRequestConfiguration();
  // The flag is expected to remain true in test mode, where the start leaves the configuration
  // alone, and to be false with live units.
  EXPECT_EQ(configuration.publisherFirstPartyIdEnabled, testMode);
  if (!testMode) {
    EXPECT_EQ(configuration.tagForChildDirectedTreatment, false);
    EXPECT_EQ(configuration.tagForUnderAgeOfConsent, false);
  }
}

INSTANTIATE_TEST_SUITE_P(Admob, AdmobIdentifierRuleTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TestMode" : "LiveUnits");
                         });

// With remote ad units on (and test mode off), the defaults are registered
// under one key family and the identifiers applied from another; consent and
// the SDK start follow, so adverts load with the remote identifiers.
TEST_F(AdmobStartupTest, RemoteAdUnitKeysAreRegisteredThenApplied) {
  // The served keys put the index before the platform, as in Admob_Banner_1_ANDROID, whereas the
  // registered defaults put it last, as in Admob_Banner_ANDROID_1. The spaces in the first value
  // check that remote texts are trimmed too.
  ServeRemote({{"Admob_Banner_1_ANDROID", " remote-banner-1 "}, {"Admob_Interstitial_0_ANDROID", "remote-inter-0"}});
  Build([&] {
    facade->TestMode = false;
    manager->_UseRemoteConfig = true;
    manager->_BannerAdUnit[1].ANDROID = " banner-1-android ";
    manager->_BannerAdUnit[1].IOS = " banner-1-ios ";
  });
  Advance(1.0);
  const FirebaseRemoteConfigHandler::Defaults& dict = handler->dict;
  EXPECT_EQ(dict.at("Admob_Banner_ANDROID_1"), "banner-1-android");
  EXPECT_EQ(dict.at("Admob_Banner_IOS_1"), "banner-1-ios");
  EXPECT_EQ(dict.at("Admob_Interstitial_ANDROID_0"), "test-unit/android/interstitial");
  // Keys are matched character by character, so the spelling here has to equal the one the manager
  // registers.
  EXPECT_EQ(dict.at("Admob_RewardedInterstital_IOS_0"), "test-unit/ios/rewarded-interstitial");
  EXPECT_TRUE(dict.contains("Admob_AppOpen_ANDROID0")) << "no underscore before the app-open index";
  EXPECT_TRUE(dict.contains("Admob_AppOpen_IOS0"));
  EXPECT_FALSE(dict.contains("Admob_Banner_1_ANDROID"));
  EXPECT_TRUE(AdmobManager::DictUpdated);

  EXPECT_EQ(manager->_BannerAdId[1], "remote-banner-1");
  EXPECT_EQ(manager->_BannerAdUnit[1].ANDROID, "remote-banner-1");
  EXPECT_EQ(manager->InterstitialAdId[0], "remote-inter-0");
  EXPECT_EQ(manager->_BannerAdId[0], "test-unit/android/banner-top-left") << "unknown key keeps the unit's text";
  EXPECT_TRUE(Logged("Remote Config AssignRemoteConfigValues assigned"));
  // This fills tempdict under the applied key family. The Android entry holds the remote text,
  // while the iOS entry, for which nothing was served, holds the unit's own trimmed text.
  manager->JsonDataUpdate();
  EXPECT_EQ(manager->tempdict.at("Admob_Banner_1_ANDROID"), "remote-banner-1");
  EXPECT_EQ(manager->tempdict.at("Admob_Banner_1_IOS"), "banner-1-ios");
  EXPECT_EQ(manager->tempdict.at("Admob_AppOpen_0_IOS"), "test-unit/ios/app-open");

  EXPECT_TRUE(net().State().initialized);
  Advance(1.0);
  ASSERT_TRUE(manager->_interstitialAd[0]);
  EXPECT_EQ(manager->_interstitialAd[0]->GetAdUnitId(), "remote-inter-0");

  // A later remote-settings update ends at the key registration.
  ForgetLog();
  // The log was emptied just before, so a consent line found after this update could only come
  // from a second run of the start chain.
  FirebaseRemoteConfigHandler::OnRemoteConfigUpdated.Invoke();
  Advance(1.0);
  EXPECT_FALSE(Logged("Gathering consent."));
  EXPECT_FALSE(Logged("Consent CanRequestAds"));
}

// One row sets up the consent service and names the outcome. The two failure flags break different
// steps, so a row with updateFails or formFails must leave the SDK off even though its answer is
// Given.
struct ConsentCase {
  const char* name;
  bool required;
  engine::ConsentAnswer answer;
  bool updateFails;
  bool formFails;
  // Log text that marks the branch taken. The trailing spaces in the two failure texts are part of
  // what is searched for.
  const char* line;
  bool sdkStarts;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class AdmobConsentTest : public AdmobFixture, public ::testing::WithParamInterface<ConsentCase> {};

// Adverts are requested only where consent is given or not needed: a refusal
// or a consent step that failed leaves the SDK off and every load refused.
TEST_P(AdmobConsentTest, ConsentStepDecidesWhetherTheSdkStarts) {
  const ConsentCase& c = GetParam();
  // The consent service is set up before Build, because the manager asks for consent as soon as
  // the remote settings are in.
  consent().SetConsentRequired(c.required);
  consent().SetAnswer(c.answer);
  consent().SetUpdateFails(c.updateFails);
  consent().SetFormFails(c.formFails);
  Build([&] { facade->TestMode = false; });
  Advance(6.0);
  EXPECT_TRUE(Logged(c.line)) << c.line;
  EXPECT_EQ(net().State().initialized, c.sdkStarts);
  EXPECT_EQ(static_cast<bool>(manager->_interstitialAd[0]), c.sdkStarts);
  // The banner is requested by hand, which shows that a request made after the start chain is
  // refused as well, and not just the automatic first loads.
  manager->Show_BannerAd(0);
  Advance(1.0);
  EXPECT_EQ(static_cast<bool>(manager->_bannerViews[0]), c.sdkStarts);
  EXPECT_FALSE(consent().LastRequestParameters().debugSettings) << "no debug geography outside test mode";
  EXPECT_FALSE(consent().LastRequestParameters().tagForUnderAgeOfConsent);
}

INSTANTIATE_TEST_SUITE_P(
    Admob, AdmobConsentTest,
    ::testing::Values(
        ConsentCase{"NotRequired", false, engine::ConsentAnswer::Given, false, false,
                    "Consent obtained. Initializing ads...", true},
        ConsentCase{"Given", true, engine::ConsentAnswer::Given, false, false, "Consent obtained. Initializing ads...",
                    true},
        ConsentCase{"Denied", true, engine::ConsentAnswer::Denied, false, false,
                    "Consent not obtained. Ads cannot be requested.", false},
        ConsentCase{"UpdateFails", true, engine::ConsentAnswer::Given, true, false,
                    "Consent information update failed: ", false},
        ConsentCase{"FormFails", true, engine::ConsentAnswer::Given, false, true, "Consent form handling failed:  ",
                    false}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(AdmobStartupTest, TestModeAsksConsentWithTheEuropeanDebugGeography) {
  Build();
  Advance(1.0);
  const engine::ConsentRequestParameters& parameters = consent().LastRequestParameters();
  ASSERT_TRUE(parameters.debugSettings);
  EXPECT_EQ(parameters.debugSettings->debugGeography, engine::ConsentDebugGeography::EEA);
  // Obtained means that the user was asked and an answer recorded; a user outside the debug region
  // would end as not required instead.
  EXPECT_EQ(consent().GetConsentStatus(), engine::ConsentStatus::Obtained);
}

TEST_F(AdmobStartupTest, ResetConsentAsksAgainAndAnswersFromThePrivacyForm) {
  BuildAndStart();
  // The new answer must be in place before the reset, since the reset starts another round of
  // questions. The start above ended with consent given, so a Denied status can only come from the
  // second round.
  consent().SetAnswer(engine::ConsentAnswer::Denied);
  manager->ResetConsentInformation();
  Advance(1.0);
  EXPECT_EQ(consent().GetConsentStatus(), engine::ConsentStatus::Denied);
  EXPECT_TRUE(Logged("Consent not obtained. Ads cannot be requested."));
  manager->OpenPrivacyOptions();
  Advance(1.0);
  EXPECT_TRUE(Logged("Privacy form opened successfully."));
}

struct MemoryCase {
  int megabytes;
  bool low;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.megabytes << " MB"; }

class AdmobLowMemoryTest : public AdmobFixture, public ::testing::WithParamInterface<MemoryCase> {};

// Below minRamSize_GB x 1024 MB nothing is ever loaded or shown; an unknown
// size (0) does not count as small.
TEST_P(AdmobLowMemoryTest, MemoryThreshold) {
  const MemoryCase& c = GetParam();
  // Set before Build so that the manager already finds this size when it decides whether to start.
  services->device().SetMemoryOverrideMB(c.megabytes);
  Build();
  // Long enough for the whole chain and its staggered loads, so an empty slot at this point means
  // a refusal and not a load still under way.
  Advance(8.0);
  EXPECT_EQ(manager->lowRam, c.low);
  EXPECT_EQ(manager->deviceRam, static_cast<float>(c.megabytes));
  EXPECT_EQ(Logged("Gathering consent."), !c.low);
  EXPECT_EQ(static_cast<bool>(manager->_interstitialAd[0]), !c.low);
  // The rest applies to a small device only: every kind of request is made by hand and must leave
  // no trace in the slots or the network.
  if (!c.low) return;

  int failed = 0;
  int rewarded = 0;
  manager->RequestAndLoadRewardedAd(0);
  manager->ShowRewardedAd(0, [&] { ++rewarded; }, [&] { ++failed; });
  manager->ShowInterstitialAd(0);
  manager->Show_BannerAd(0);
  manager->ShowAppOpenAdIfAvailable(0);
  Advance(2.0);
  EXPECT_EQ(failed, 0) << "the facade reports the failure; the manager calls nothing";
  EXPECT_EQ(rewarded, 0);
  EXPECT_FALSE(manager->_bannerShowing[0]);
  EXPECT_FALSE(manager->_bannerViews[0]);
  EXPECT_FALSE(manager->isLoadingRewardedAd[0]);
  EXPECT_FALSE(net().State().initialized);
  EXPECT_TRUE(Logged("LowRAM so returning without destroy banner"));
}

// The rows sit on both sides of the limit: 1024 MB is not below it and starts normally, 1023 MB is
// and stays off, and 0 stands for an unknown size and starts.
INSTANTIATE_TEST_SUITE_P(Admob, AdmobLowMemoryTest,
                         ::testing::Values(MemoryCase{1024, false}, MemoryCase{1023, true}, MemoryCase{0, false}),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) {
                           return std::to_string(info.param.megabytes) + "MB";
                         });

// Turning debug mode off silences the log lines and nothing else: the SDK must still start.
TEST_F(AdmobStartupTest, DebugLinesNeedTheFacadesDebugMode) {
  Build([&] { facade->DebugMode = false; });
  Advance(1.0);
  EXPECT_TRUE(net().State().initialized);
  EXPECT_TRUE(AdmobLines().empty());
}

TEST_F(AdmobStartupTest, QuittingDestroysEveryFullScreenSlot) {
  BuildAndStart();
  // These shared pointers keep the adverts alive after the manager empties its slots, so that
  // their destroyed state can still be read after the quit.
  std::vector<std::shared_ptr<engine::AdFullScreenAd>> held = {manager->_interstitialAd[0], manager->_rewardedAd[0],
                                                               manager->_rewardedInterstitialAd[0],
                                                               manager->_appOpenAd[0]};
  engine->Quit();
  for (const auto& ad : held) {
    // A null entry would mean that the slot was never loaded, and the check on the next line would
    // dereference it.
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->IsDestroyed());
  }
  EXPECT_FALSE(manager->_interstitialAd[0]);
  EXPECT_TRUE(Logged("OnApplicationQuit"));
}

}  // namespace
}  // namespace game::testing
