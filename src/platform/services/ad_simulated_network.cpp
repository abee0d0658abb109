/*
 * Simulates an advert network on an injected clock. A load settles its outcome when it is asked
 * for and puts a callback with a due time on queue_; Pump later runs what has come due. A
 * full-screen advert being shown is handed to screen_, whose timeline Pump advances before it
 * delivers. Callers own the adverts and banners, while ads_ and banners_ keep weak references that
 * Pump prunes and State reports on.
 */
#include "platform/services/ad_simulated_network.h"

#include "platform/core/log.h"
#include "platform/services/ad_app_open.h"
#include "platform/services/ad_banner_view.h"
#include "platform/services/ad_interstitial.h"
#include "platform/services/ad_rewarded.h"
#include "platform/services/ad_rewarded_interstitial.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Indexed by the AdFormat value, so the order must follow the enum: TestUnitId looks ids up by it
// and CheckUnit takes an id's position as the format it serves.
constexpr const char* kTestUnitIds[kAdFormatCount] = {
    "test-banner-0", "test-interstitial-0", "test-rewarded-0", "test-rewarded-interstitial-0", "test-app-open-0"};

// Unit ids come from scene data and remote settings: keep log lines short and printable.
std::string Printable(const std::string& text) {
  // The text is cut to 80 bytes first, so the result has at most 83 characters with the dots.
  // Bytes above 0x7e become '?' whether char is signed or not, one for each byte of a multi-byte
  // character.
  std::string out;
  for (char c : text.substr(0, 80)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return text.size() > 80 ? out + "..." : out;
}

bool IsRewardedFormat(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Infinity would pass a plain >= 0 test and give queue entries a due time that never comes, hence
// the finite check.
bool ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }

}  // namespace

// self_ shares ownership of a dummy char but points at this network, so weak pointers made from it
// can be locked while the network lives, and releasing it never deletes the network. Being the
// last member declared, it is destroyed first, so adverts can no longer reach the host while the
// queue and screen are torn down.
AdSimulatedNetwork::AdSimulatedNetwork(std::function<double()> realtime)
    : realtime_(std::move(realtime)), self_(std::make_shared<char>(), static_cast<AdHost*>(this)) {
  if (!realtime_) Log::Error("Simulated advert network created without a clock; its time stays at 0");
}

AdSimulatedNetwork::~AdSimulatedNetwork() = default;

double AdSimulatedNetwork::Now() const {
  if (!realtime_) return lastNow_;
  const double t = realtime_();
  // A NaN or infinite reading repeats the last good time: readings of 5.0, NaN and 5.2 give 5.0,
  // 5.0 and 5.2. lastNow_ is mutable so that const callers such as State can update it.
  if (std::isfinite(t)) lastNow_ = t;
  return lastNow_;
}

// ---- Start-up -------------------------------------------------------------

void AdSimulatedNetwork::Initialize(std::function<void(const AdInitializationStatus* status)> onComplete) {
  // Read now rather than in the callback, so a later SetInitializeFails does not alter a start
  // already under way.
  const bool fails = settings_.initializeFails;
  queue_.Push(Now() + settings_.latency, [this, fails, onComplete = std::move(onComplete)]() {
    initialized_ = true;
    Log::Debug(fails ? "Simulated advert network start failed" : "Simulated advert network started");
    if (!onComplete) return;
    if (fails) {
      onComplete(nullptr);
      return;
    }
    // A local of the callback: the pointer handed to onComplete is valid only during that call,
    // and a listener must copy what it wants to keep.
    AdInitializationStatus status;
    status.adapters["engine.SimulatedAdNetwork"] = {AdAdapterState::Ready, "Simulated network ready", 0};
    onComplete(&status);
  });
}

void AdSimulatedNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  requestConfiguration_ = configuration;
}

std::string AdSimulatedNetwork::TestUnitId(AdFormat format) const {
  if (!IsValidAdFormat(format)) {
    Log::Warning("TestUnitId asked for an unknown advert format " + std::to_string(static_cast<int>(format)));
    return {};
  }
  return kTestUnitIds[static_cast<int>(format)];
}

std::optional<AdError> AdSimulatedNetwork::CheckUnit(AdFormat format, const std::string& unitId) const {
  if (unitId.empty())
    return AdError{static_cast<int>(AdErrorCode::InvalidRequest), "The advert unit id is empty", {}};
  // Only the built-in test ids are tied to a format. "test-banner-0" is refused for an
  // interstitial, while an id outside the table passes for every format.
  for (int f = 0; f < kAdFormatCount; ++f) {
    if (f != static_cast<int>(format) && unitId == kTestUnitIds[f])
      return AdError{static_cast<int>(AdErrorCode::InvalidRequest),
                     "The unit id " + unitId + " serves " + AdFormatName(static_cast<AdFormat>(f)) + " adverts, not " +
                         AdFormatName(format),
                     {}};
  }
  return std::nullopt;
}

AdResponseInfo AdSimulatedNetwork::NextResponse() {
  // Incremented before use, so the first id is "sim-1". A no-fill takes its number when the load
  // is asked, a filled advert when it is delivered, so a later no-fill can have the lower number.
  return {"sim-" + std::to_string(++nextResponse_), "SimulatedNetwork"};
}

AdValue AdSimulatedNetwork::PaidValue(AdFormat format) const {
  return {settings_.valueMicros[static_cast<int>(format)], settings_.currencyCode, settings_.precision};
}

// ---- Full-screen formats --------------------------------------------------

template <class T, class Make>
void AdSimulatedNetwork::LoadFullScreen(AdFormat format, const std::string& unitId, AdLoadCallback<T> onLoaded,
                                        Make make) {
  if (!onLoaded) {
    Log::Warning(std::string("A ") + AdFormatName(format) + " load was asked without a completion; ignored");
    return;
  }
  const double now = Now();
  std::optional<AdError> error = CheckUnit(format, unitId);
  // An invalid request skips the latency but still waits for Pump. Asked at 10 with a latency of
  // 0.5, it is due at 10, while a fill or no-fill is due at 10.5.
  double due = now;
  if (!error) {
    due = now + settings_.latency;
    if (!settings_.fill) error = AdError{static_cast<int>(AdErrorCode::NoFill), "No fill", NextResponse().ToString()};
  }
  Log::Debug(std::string("Simulated ") + AdFormatName(format) + " load for " + Printable(unitId) +
             (error ? " will fail: " + error->message : " will fill"));
  // Plain Push, not PushTo, because no advert exists yet to be the target. The error is captured
  // by value, and the pointer passed to onLoaded refers to that copy, so it is valid only during
  // the callback.
  queue_.Push(due, [this, format, unitId, error, onLoaded = std::move(onLoaded), make]() {
    if (error) {
      onLoaded(nullptr, &*error);
      return;
    }
    std::shared_ptr<T> ad = make(unitId, NextResponse());
    // Kept weakly for State's counts. If onLoaded does not keep the advert, it is destroyed after
    // the callback and Pump drops the expired entry.
    ads_.push_back(ad);
    Log::Debug(std::string("Simulated ") + AdFormatName(format) + " advert loaded for " + Printable(unitId));
    onLoaded(std::move(ad), nullptr);
  });
}

void AdSimulatedNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                          AdLoadCallback<AdInterstitial> onLoaded) {
  // The factory holds the host weakly, since a strong copy inside the queue would keep the host
  // pointer lockable after self_ is gone.
  LoadFullScreen<AdInterstitial>(AdFormat::Interstitial, unitId, std::move(onLoaded),
                                 [host = std::weak_ptr<AdHost>(self_)](const std::string& id, AdResponseInfo info) {
                                   return std::make_shared<AdInterstitial>(id, std::move(info), host);
                                 });
}

void AdSimulatedNetwork::LoadRewarded(const std::string& unitId, const AdRequest&,
                                      AdLoadCallback<AdRewarded> onLoaded) {
  // The reward is copied when the load is asked, so the advert carries the setting of that moment
  // and not of its delivery.
  LoadFullScreen<AdRewarded>(
      AdFormat::Rewarded, unitId, std::move(onLoaded),
      [host = std::weak_ptr<AdHost>(self_), reward = settings_.reward](const std::string& id, AdResponseInfo info) {
        return std::make_shared<AdRewarded>(id, std::move(info), host, reward);
      });
}

void AdSimulatedNetwork::LoadRewardedInterstitial(const std::string& unitId, const AdRequest&,
                                                  AdLoadCallback<AdRewardedInterstitial> onLoaded) {
  LoadFullScreen<AdRewardedInterstitial>(
      AdFormat::RewardedInterstitial, unitId, std::move(onLoaded),
      [host = std::weak_ptr<AdHost>(self_), reward = settings_.reward](const std::string& id, AdResponseInfo info) {
        return std::make_shared<AdRewardedInterstitial>(id, std::move(info), host, reward);
      });
}

void AdSimulatedNetwork::LoadAppOpen(const std::string& unitId, const AdRequest&, AdLoadCallback<AdAppOpen> onLoaded) {
  LoadFullScreen<AdAppOpen>(AdFormat::AppOpen, unitId, std::move(onLoaded),
                            [host = std::weak_ptr<AdHost>(self_)](const std::string& id, AdResponseInfo info) {
                              return std::make_shared<AdAppOpen>(id, std::move(info), host);
                            });
}

bool AdSimulatedNetwork::CanShowAd(const AdFullScreenAd&) const { return !settings_.cannotShow; }

void AdSimulatedNetwork::ShowAd(const std::shared_ptr<AdFullScreenAd>& ad, AdRewardCallback onReward) {
  if (!ad) return;
  const double now = Now();
  const AdFormat format = ad->GetFormat();
  auto fail = [&](AdErrorCode code, std::string message) {
    Log::Debug(std::string("Simulated ") + AdFormatName(format) + " advert failed to open: " + message);
    const AdError error{static_cast<int>(code), std::move(message), ad->GetResponseInfo().ToString()};
    // Failures are queued for the advert like any other event, so the caller hears of them from a
    // Pump and not from inside Show; onReward is not used then.
    queue_.PushTo(now, ad, [error](AdFullScreenAd& a) { a.OnAdFullScreenContentFailed.Invoke(error); });
  };
  if (ad->WasShown()) return fail(AdErrorCode::AlreadyShown, "The advert has already been shown");
  if (screen_.Busy()) return fail(AdErrorCode::AnotherAdShowing, "Another full-screen advert is on screen");
  if (settings_.cannotShow) return fail(AdErrorCode::NotReady, "The advert cannot be shown now");
  // From here the advert is used up, even when the viewer then fails to open it. The refusals for
  // a busy screen or cannotShow come earlier and leave it unshown, so it can be tried again.
  ad->MarkShown(Key());
  if (settings_.viewer == AdViewer::FailToOpen)
    return fail(AdErrorCode::ViewerFailedToOpen, "The advert failed to open");

  // With now at 100 and a watch time of 30 the button comes at 130; a watching viewer with an
  // auto-close delay of 2 closes at 132.
  const double watch = settings_.watchSeconds[static_cast<int>(format)];
  AdSimulatedScreen::Plan plan;
  plan.shownAt = now;
  plan.buttonAt = now + watch;
  if (settings_.viewer == AdViewer::Watch) {
    plan.rewardAtButton = IsRewardedFormat(format);
    if (settings_.autoClose) plan.closeAt = plan.buttonAt + settings_.autoCloseDelay;
  } else {
    double early = settings_.earlyCloseSeconds;
    // Keeps an early close ahead of the reward point: with a watch time of 30, an early close of
    // 40 becomes 15. Formats without a reward keep the 40 and close after their button time.
    if (IsRewardedFormat(format) && early >= watch) early = watch * 0.5;
    plan.closeAt = now + early;
  }
  screen_.Begin(ad, std::move(onReward), settings_.reward, settings_.viewer, plan);
  Log::Debug(std::string("Simulated ") + AdFormatName(format) + " advert on screen, viewer " +
             AdViewerName(settings_.viewer));

  const AdValue value = PaidValue(format);
  // These three share one due time, so the order they are pushed in is the order the listeners
  // hear: opened, impression, paid.
  queue_.PushTo(now, ad, [](AdFullScreenAd& a) { a.OnAdFullScreenContentOpened.Invoke(); });
  queue_.PushTo(now, ad, [](AdFullScreenAd& a) { a.OnAdImpressionRecorded.Invoke(); });
  queue_.PushTo(now, ad, [value](AdFullScreenAd& a) { a.OnAdPaid.Invoke(value); });
}

// Only the screen needs telling: queued entries skip a destroyed advert by themselves, and Pump
// prunes ads_.
void AdSimulatedNetwork::DestroyAd(const AdFullScreenAd& ad) { screen_.Drop(ad); }

bool AdSimulatedNetwork::CloseNow() { return screen_.Close(Now(), queue_); }

bool AdSimulatedNetwork::ClickNow() { return screen_.Click(Now(), queue_); }

// ---- Banners --------------------------------------------------------------

AdSize AdSimulatedNetwork::AnchoredAdaptiveSize(int width) const {
  // The result is never wider than the screen: on a screen 400 wide, a request for 500 gives 400
  // and one for 300 stays 300.
  int w = width == AdSize::FullWidth ? settings_.screenWidth : width;
  if (w <= 0) {
    Log::Warning("Adaptive banner width " + std::to_string(width) + " is not positive; using the full width");
    w = settings_.screenWidth;
  }
  return AdSize::AnchoredAdaptive(std::min(w, settings_.screenWidth));
}

AdSize AdSimulatedNetwork::ResolveSize(const AdSize& size) const {
  // Must come before the validity check, which would turn an adaptive size without a height into
  // the standard banner. An adaptive size with its own width and a positive height is kept as it
  // is.
  if (size.kind == AdSizeKind::Adaptive && (size.width == AdSize::FullWidth || size.height <= 0))
    return AnchoredAdaptiveSize(size.width);
  if (size.width <= 0 || size.height <= 0) {
    Log::Warning("Banner size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 " is not valid; using the standard banner");
    return AdSize::Banner();
  }
  return size;
}

std::shared_ptr<AdBannerView> AdSimulatedNetwork::CreateBannerView(const std::string& unitId, const AdSize& size,
                                                                   AdPosition position) {
  if (!IsValidAdPosition(position)) {
    Log::Warning("Banner position " + std::to_string(static_cast<int>(position)) + " is unknown; using the bottom");
    position = AdPosition::Bottom;
  }
  auto banner = std::make_shared<AdBannerView>(unitId, ResolveSize(size), position, 0, 0, self_);
  // The size is resolved once, here, so the banner starts with concrete dimensions. The list entry
  // is weak and the caller must hold the returned pointer.
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<AdBannerView> AdSimulatedNetwork::CreateBannerView(const std::string& unitId, const AdSize& size,
                                                                   int x, int y) {
  auto banner = std::make_shared<AdBannerView>(unitId, ResolveSize(size), AdPosition::Custom, x, y, self_);
  banners_.push_back(banner);
  return banner;
}

void AdSimulatedNetwork::LoadBanner(const std::shared_ptr<AdBannerView>& banner, const AdRequest&) {
  if (!banner) return;
  const double now = Now();
  const std::uint64_t load = banner->BeginLoad(Key());
  std::optional<AdError> error = CheckUnit(AdFormat::Banner, banner->GetAdUnitId());
  double due = now;
  if (!error) {
    due = now + settings_.latency;
    if (!settings_.fill) error = AdError{static_cast<int>(AdErrorCode::NoFill), "No fill", NextResponse().ToString()};
  }
  queue_.PushTo(due, banner, [load, error](AdBannerView& b) {
    // The load number from BeginLoad comes back here, and when the banner refuses the completion
    // neither event is raised.
    if (!b.CompleteLoad(Key(), load, !error)) return;
    if (error)
      b.OnBannerAdLoadFailed.Invoke(*error);
    else
      b.OnBannerAdLoaded.Invoke();
  });
}

// ---- App state and the frame pump -----------------------------------------

void AdSimulatedNetwork::NotifyAppState(AdAppState state) {
  if (state != AdAppState::Foreground && state != AdAppState::Background) {
    Log::Warning("NotifyAppState with an unknown state " + std::to_string(static_cast<int>(state)) + "; ignored");
    return;
  }
  if (state == appState_) return;  // focus events repeat; listeners hear changes only
  // GetAppState changes at once, listeners hear at a Pump. Going to the background and back before
  // one queues two entries, each with its own captured state.
  appState_ = state;
  queue_.Push(Now(), [this, state]() { appStateChanged_.Invoke(state); });
}

void AdSimulatedNetwork::Pump() {
  // Needed besides the queue's own flag: a nested call would otherwise still advance the screen
  // and prune the lists in the middle of a delivery.
  if (pumping_) {
    Log::Warning("Advert network pumped from inside one of its callbacks; the nested pump is ignored");
    return;
  }
  pumping_ = true;
  // One reading serves the whole pump, so the impressions queued below at this time are due in the
  // Deliver call that follows.
  const double now = Now();
  screen_.Advance(now, queue_);
  // Events are queued here and not raised, because a listener that creates a banner would grow
  // banners_ during the iteration.
  for (const std::weak_ptr<AdBannerView>& weak : banners_) {
    const std::shared_ptr<AdBannerView> banner = weak.lock();
    if (!banner || !banner->TakeImpression(Key())) continue;
    const AdValue value = PaidValue(AdFormat::Banner);
    queue_.PushTo(now, banner, [](AdBannerView& b) { b.OnAdImpressionRecorded.Invoke(); });
    queue_.PushTo(now, banner, [value](AdBannerView& b) { b.OnAdPaid.Invoke(value); });
  }
  queue_.Deliver(now);
  // Pruned after delivery, so adverts that callbacks have just shown, destroyed or released go in
  // the same pump.
  std::erase_if(ads_, [](const std::weak_ptr<AdFullScreenAd>& w) {
    const std::shared_ptr<AdFullScreenAd> ad = w.lock();
    return !ad || ad->IsDestroyed() || ad->WasShown();
  });
  std::erase_if(banners_, [](const std::weak_ptr<AdBannerView>& w) {
    const std::shared_ptr<AdBannerView> banner = w.lock();
    return !banner || banner->IsDestroyed();
  });
  pumping_ = false;
}

AdSimulatedState AdSimulatedNetwork::State() const {
  const double now = Now();
  AdSimulatedState state;
  state.screen = screen_.State(now);
  state.queuedEvents = queue_.Size();
  state.initialized = initialized_;
  state.appState = appState_;
  for (const std::weak_ptr<AdBannerView>& weak : banners_) {
    const std::shared_ptr<AdBannerView> banner = weak.lock();
    // Pruning happens only in Pump, so expired and destroyed entries can still be in the list and
    // are skipped here; the advert loop below does the same.
    if (!banner || banner->IsDestroyed()) continue;
    AdBannerState b;
    b.unitId = banner->GetAdUnitId();
    b.size = banner->GetAdSize();
    b.position = banner->GetPosition();
    b.loaded = banner->IsLoaded();
    b.visible = banner->IsVisible();
    banner->PlaceOnScreen(settings_.screenWidth, settings_.screenHeight, b.x, b.y);
    state.banners.push_back(std::move(b));
  }
  for (const std::weak_ptr<AdFullScreenAd>& weak : ads_) {
    const std::shared_ptr<AdFullScreenAd> ad = weak.lock();
    if (!ad || ad->IsDestroyed() || ad->WasShown()) continue;
    // Adverts are grouped by format and unit id: two loaded for unit "a" and one for "b" in the
    // same format give counts of 2 and 1.
    auto it = std::find_if(state.loaded.begin(), state.loaded.end(), [&](const AdLoadedCount& c) {
      return c.format == ad->GetFormat() && c.unitId == ad->GetAdUnitId();
    });
    if (it == state.loaded.end())
      state.loaded.push_back({ad->GetFormat(), ad->GetAdUnitId(), 1});
    else
      ++it->count;
  }
  return state;
}

// ---- Controls -------------------------------------------------------------

bool AdSimulatedNetwork::SetLatency(double seconds) {
  if (!ValidSeconds(seconds)) {
    Log::Warning("Advert latency must be a number of seconds >= 0; keeping " + std::to_string(settings_.latency));
    return false;
  }
  // Entries already queued keep the due time worked out from the old latency.
  settings_.latency = seconds;
  return true;
}

bool AdSimulatedNetwork::SetViewer(std::string_view name) {
  const std::optional<AdViewer> viewer = ParseAdViewer(name);
  if (!viewer) {
    Log::Warning("Unknown advert viewer \"" + Printable(std::string(name)) +
                 "\"; expected watch, close_early or fail_to_open");
    return false;
  }
  settings_.viewer = *viewer;
  return true;
}

bool AdSimulatedNetwork::SetWatchSeconds(AdFormat format, double seconds) {
  // The format is checked because it indexes the array below; the same holds for SetPaidValue.
  if (!IsValidAdFormat(format) || !ValidSeconds(seconds)) {
    Log::Warning("Advert watch time needs a known format and seconds >= 0; unchanged");
    return false;
  }
  settings_.watchSeconds[static_cast<int>(format)] = seconds;
  return true;
}

bool AdSimulatedNetwork::SetEarlyCloseSeconds(double seconds) {
  if (!ValidSeconds(seconds)) {
    Log::Warning("Advert early close time must be seconds >= 0; unchanged");
    return false;
  }
  settings_.earlyCloseSeconds = seconds;
  return true;
}

bool AdSimulatedNetwork::SetAutoClose(bool autoClose, double delaySeconds) {
  // The delay is checked even when autoClose is false, and a bad one leaves both settings as they
  // were.
  if (!ValidSeconds(delaySeconds)) {
    Log::Warning("Advert auto-close delay must be seconds >= 0; unchanged");
    return false;
  }
  settings_.autoClose = autoClose;
  settings_.autoCloseDelay = delaySeconds;
  return true;
}

bool AdSimulatedNetwork::SetPaidValue(AdFormat format, std::int64_t valueMicros) {
  if (!IsValidAdFormat(format) || valueMicros < 0) {
    Log::Warning("Advert paid value needs a known format and a value >= 0; unchanged");
    return false;
  }
  settings_.valueMicros[static_cast<int>(format)] = valueMicros;
  return true;
}

bool AdSimulatedNetwork::SetCurrency(const std::string& currencyCode, AdValuePrecision precision) {
  // Emptiness is the only check on the code; any other text is stored as given, along with the
  // precision.
  if (currencyCode.empty()) {
    Log::Warning("Advert currency code is empty; unchanged");
    return false;
  }
  settings_.currencyCode = currencyCode;
  settings_.precision = precision;
  return true;
}

bool AdSimulatedNetwork::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Advert screen size must be positive; unchanged");
    return false;
  }
  // Later adaptive sizes use the new width, and State places existing banners against the new
  // screen.
  settings_.screenWidth = width;
  settings_.screenHeight = height;
  return true;
}

}  // namespace engine
