/*
 * Drives full-screen adverts through a simulated network without any real waiting. A frame counter
 * is the one source of time: the network reads it through a clock callback, and advancing it pumps
 * the network once per frame. A test loads an advert, attaches the recorder, shows the advert,
 * advances the clock and compares the gathered event strings. The recorder has to be attached
 * before showing, because events raised earlier are not kept.
 */
#pragma once

// A simulated advert network on a 60 Hz simulated clock, with a probe that
// records every event of the adverts it is given, in delivery order.

#include "platform/services/ad_app_open.h"
#include "platform/services/ad_interstitial.h"
#include "platform/services/ad_rewarded.h"
#include "platform/services/ad_rewarded_interstitial.h"
#include "platform/services/ad_simulated_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

using AnyAd = std::shared_ptr<AdFullScreenAd>;

// Keeps done apart from ad and error, so a test can tell a callback that has not run from one that
// delivered nothing.
struct AdLoadResult {
  bool done = false;
  AnyAd ad;
  std::optional<AdError> error;
};

class AdNetworkFixture : public ::testing::Test {
 protected:
  double Now() const { return frame / 60.0; }

  // Frames of 1/60 s, pumping after each, as the engine does between frames.
  void Advance(double seconds) {
    // Rounds instead of truncating, since the product can land just under a whole number. 0.5 s
    // gives 30 frames, and less than half a frame gives none.
    const long frames = std::lround(seconds * 60.0);
    for (long i = 0; i < frames; ++i) {
      ++frame;
      net.Pump();
    }
  }

  // Loads through the format's static Load, as game code does.
  std::shared_ptr<AdLoadResult> StartLoad(AdFormat format, const std::string& unitId) {
    // The callback owns a share of the result, so a load that completes after the caller let go of
    // it still writes to a live object.
    auto result = std::make_shared<AdLoadResult>();
    auto done = [result](AnyAd ad, const AdError* error) {
      result->done = true;
      result->ad = std::move(ad);
      if (error) result->error = *error;
    };
    const AdRequest request;
    switch (format) {
      case AdFormat::Interstitial:
        AdInterstitial::Load(net, unitId, request,
                             [done](std::shared_ptr<AdInterstitial> a, const AdError* e) { done(a, e); });
        break;
      case AdFormat::Rewarded:
        AdRewarded::Load(net, unitId, request, [done](std::shared_ptr<AdRewarded> a, const AdError* e) { done(a, e); });
        break;
      case AdFormat::RewardedInterstitial:
        AdRewardedInterstitial::Load(
            net, unitId, request, [done](std::shared_ptr<AdRewardedInterstitial> a, const AdError* e) { done(a, e); });
        break;
      case AdFormat::AppOpen:
        AdAppOpen::Load(net, unitId, request, [done](std::shared_ptr<AdAppOpen> a, const AdError* e) { done(a, e); });
        break;
      // No load is started here, so done stays false in the returned result.
      case AdFormat::Banner: ADD_FAILURE() << "banners load through AdBannerView"; break;
    }
    return result;
  }

  AnyAd LoadNow(AdFormat format) {
    auto result = StartLoad(format, net.TestUnitId(format));
    // One frame more than the latency, so that rounding cannot stop the clock just short of it. A
    // latency of 0.5 s would give 31 frames.
    Advance(net.Settings().latency + 1.0 / 60.0);
    EXPECT_TRUE(result->done && result->ad) << AdFormatName(format);
    return result->ad;
  }

  void Record(const AnyAd& ad) {
    ad->OnAdFullScreenContentOpened.Add([this] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
    ad->OnAdPaid.Add([this](const AdValue& v) {
      // A value of 1500 micros in USD is stored as "paid:1500 USD".
      events.push_back("paid:" + std::to_string(v.valueMicros) + " " + v.currencyCode);
    });
    ad->OnAdClicked.Add([this] { events.push_back("clicked"); });
    ad->OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
    ad->OnAdFullScreenContentFailed.Add(
        [this](const AdError& e) { events.push_back("failed:" + std::to_string(e.code)); });
  }

  // Shows with a reward callback for the rewarded formats.
  void Show(const AnyAd& ad) {
    auto onReward = [this](const AdReward&) { events.push_back("reward"); };
    // A failed cast gives null and falls through to the next type, so at most one Show runs.
    if (auto r = std::dynamic_pointer_cast<AdRewarded>(ad)) return r->Show(onReward);
    if (auto r = std::dynamic_pointer_cast<AdRewardedInterstitial>(ad)) return r->Show(onReward);
    if (auto i = std::dynamic_pointer_cast<AdInterstitial>(ad)) return i->Show();
    if (auto a = std::dynamic_pointer_cast<AdAppOpen>(ad)) return a->Show();
    ADD_FAILURE() << "unknown advert type";
  }

  long frame = 0;
  // Declared after frame, so the counter is already initialised if the network reads the clock
  // while it is being built.
  AdSimulatedNetwork net{[this] { return Now(); }};
  std::vector<std::string> events;
};

}  // namespace engine::testing
