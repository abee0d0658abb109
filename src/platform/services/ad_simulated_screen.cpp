/*
 * Follows one full-screen advert through a weak pointer and turns elapsed time, or an explicit
 * close or click, into events on a queue. Advance, Close and Click begin with Current, which
 * clears the record once the advert is gone or destroyed. Both ways of closing queue the closed
 * event and then clear, so nothing more is queued until the next Begin.
 */
#include "platform/services/ad_simulated_screen.h"

#include "platform/core/log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

void AdSimulatedScreen::Begin(const std::shared_ptr<AdFullScreenAd>& ad, AdRewardCallback onReward, AdReward reward,
                              AdViewer viewer, Plan plan) {
  ad_ = ad;
  onReward_ = std::move(onReward);
  reward_ = std::move(reward);
  viewer_ = viewer;
  plan_ = plan;
  rewarded_ = false;
}

std::shared_ptr<AdFullScreenAd> AdSimulatedScreen::Current() {
  std::shared_ptr<AdFullScreenAd> ad = ad_.lock();
  if (ad && ad->IsDestroyed()) ad = nullptr;
  if (!ad) Clear();
  return ad;
}

void AdSimulatedScreen::Advance(double now, AdEventQueue& queue) {
  const std::shared_ptr<AdFullScreenAd> ad = Current();
  if (!ad) return;
  // A close planned before the button point rules out the reward even when one late call covers
  // both times: with closeAt 1 and buttonAt 5, a call at 6 queues only the closed event. Equal
  // times still earn it.
  const bool rewardBeforeClose = !plan_.closeAt || plan_.buttonAt <= *plan_.closeAt;
  if (plan_.rewardAtButton && !rewarded_ && rewardBeforeClose && now >= plan_.buttonAt) QueueReward(queue, ad);
  if (plan_.closeAt && now >= *plan_.closeAt) {
    queue.PushTo(*plan_.closeAt, ad, [](AdFullScreenAd& a) { a.OnAdFullScreenContentClosed.Invoke(); });
    Log::Debug(std::string("Simulated viewer closed the ") + AdFormatName(ad->GetFormat()) + " advert");
    Clear();
  }
}

bool AdSimulatedScreen::Close(double now, AdEventQueue& queue) {
  const std::shared_ptr<AdFullScreenAd> ad = Current();
  if (!ad) return false;
  // A reward point passed since the last pump still counts.
  if (plan_.rewardAtButton && !rewarded_ && now >= plan_.buttonAt) QueueReward(queue, ad);
  queue.PushTo(now, ad, [](AdFullScreenAd& a) { a.OnAdFullScreenContentClosed.Invoke(); });
  Clear();
  return true;
}

bool AdSimulatedScreen::Click(double now, AdEventQueue& queue) {
  const std::shared_ptr<AdFullScreenAd> ad = Current();
  if (!ad) return false;
  queue.PushTo(now, ad, [](AdFullScreenAd& a) { a.OnAdClicked.Invoke(); });
  return true;
}

void AdSimulatedScreen::Drop(const AdFullScreenAd& ad) {
  const std::shared_ptr<AdFullScreenAd> current = ad_.lock();
  // Another live advert keeps the screen; an expired pointer is cleared whichever advert is
  // passed.
  if (!current || current.get() == &ad) Clear();
}

std::optional<AdScreenState> AdSimulatedScreen::State(double now) const {
  const std::shared_ptr<AdFullScreenAd> ad = ad_.lock();
  if (!ad || ad->IsDestroyed()) return std::nullopt;
  AdScreenState s;
  s.format = ad->GetFormat();
  s.unitId = ad->GetAdUnitId();
  s.viewer = viewer_;
  s.secondsShown = std::max(0.0, now - plan_.shownAt);
  s.secondsUntilButton = std::max(0.0, plan_.buttonAt - now);
  s.rewardEarned = rewarded_;
  return s;
}

void AdSimulatedScreen::QueueReward(AdEventQueue& queue, const std::shared_ptr<AdFullScreenAd>& ad) {
  // Set before the callback check, so State reports the reward even without a callback and it
  // cannot be queued twice.
  rewarded_ = true;
  if (!onReward_) return;
  // The lambda owns copies because Clear may reset onReward_ before the event is delivered.
  queue.PushTo(plan_.buttonAt, ad, [onReward = onReward_, reward = reward_](AdFullScreenAd&) { onReward(reward); });
}

void AdSimulatedScreen::Clear() {
  ad_.reset();
  onReward_ = nullptr;
  rewarded_ = false;
  plan_ = Plan{};
}

}  // namespace engine
