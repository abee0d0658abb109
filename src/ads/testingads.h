#pragma once

// A debug panel with one button per facade operation, for trying every
// advert format by hand. It holds no logic: each button calls one operation
// on AdsController::Instance.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class Text;
}

namespace game {

class AdCallback;

class Testingads : public engine::Component {
 public:
  const char* KindName() const override { return "Testingads"; }

  // Read and write; nothing in the game sets it.
  static inline engine::Ref<Testingads> Instance;

  // Shows whether test mode is on.
  engine::Ref<engine::Text> adstext;

  void Start() override;

  void ShowBanner_Admob(int index);
  void HideBanner_Admob(int index);
  void HideBanner_All();
  void DestroyBanner_Admob(int index);
  void ShowInterStitial_Admob();
  void ShowInterStitialLoading_Admob();
  void ShowRewarded_Admob();
  void ShowRewardedLoading_Admob();
  void ShowRewardedInterstitial_Admob();
  void ShowRewardedInterstitialLoading_Admob();
  void ShowInterStitial_All();
  void ShowInterStitial_Loading_All();
  void ShowRewarded_All();
  void ShowRewardedAd_Loading_All();
  void ShowBanner_MAX(int index);
  void HideBanner_MAX(int index);
  void ShowInterStitial_MAX();
  void ShowInterStitial_Loading_MAX();
  void ShowRewarded_MAX();
  void ShowRewardedLoading_Max();
  void ShowDebugger_Max();
  // The reward of every rewarded button.
  void REWARD();

 private:
  AdCallback Reward();
  engine::Routine ShowTestMode();
};

}  // namespace game
