#pragma once

// The placement gateway: one operation per kind of advert placement. Each
// checks its remote switch (on only for exactly "True"), drives the on-screen
// banner areas and picks what the player sees when a rewarded advert is not
// available. Game code reaches it through Instance and checks it for null.

#include "ads/ad_callback.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <array>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class AdsCalling : public engine::Component {
 public:
  // Banner slots and their areas.
  static constexpr int kTopLeftSlot = 0;
  static constexpr int kTopRightSlot = 1;
  static constexpr int kBottomLeftSlot = 2;  // the medium rectangle
  static constexpr int kAdaptiveSlot = 3;
  static constexpr int kBannerAreaCount = 4;

  const char* KindName() const override { return "AdsCalling"; }

  // The gateway that woke last; reads null once it is destroyed.
  static inline engine::Ref<AdsCalling> Instance;

  // On-screen banner areas, indexed by banner slot.
  std::array<engine::Ref<engine::GameObject>, kBannerAreaCount> BannersArea;
  // The ad-failed panel.
  engine::Ref<engine::GameObject> AdnotAvaileblePAnel;

  void Awake() override;
  void OnDestroy() override;

  void ShowLeftBanner();
  void ShowRightBanner();
  void ShowBottomLeft();
  void ShowAdaptiveBanner();
  void HideMrecBanner();
  void HideAllBanner();
  void HideAllBannerAreas();

  // The two banner layouts screens apply, each after HideAllBanner; nothing
  // happens without the facade.
  // A: the top pair when "BannerTopLeft" is on, else the adaptive banner.
  void ShowBannerLayoutA();
  // B: the adaptive banner when "TwoBanners" is on or "BannerTopLeft" is off, else the top pair.
  void ShowBannerLayoutB();

  void ShowInterInGameCutScene();
  void ShowInterUnderDelevopment();

  // Rewarded placements; the failure shown depends on the placement.
  void ShowRewardedVideoTryVehicle(AdCallback _giveReward, AdCallback _rewardFail);
  void ShowRewardedVideoUnlockLevel(AdCallback _giveReward, AdCallback _rewardFail);
  void ShowRewardedInter(AdCallback _giveReward, AdCallback _rewardFail);
  void ShowRewardedVideo(AdCallback _giveReward, AdCallback _rewardFail);
  void ShowRewardedInterWeather(AdCallback _giveReward, AdCallback _rewardFail);
  void ShowRewardedInterToSkippCutScene(AdCallback _giveReward, AdCallback _rewardFail);

  void ActiveAdFailedPanel();

  // A remote switch: on only when the remote settings answer exactly "True".
  static bool IsSwitchOn(std::string_view key);

 private:
  void ShowBanner(std::string_view key, int slot);
  void ShowRewardedWithAdFailedPanel(AdCallback giveReward);
  void SetAreaActive(int slot, bool active);
  engine::Routine AdFailedPanelRoutine();
};

}  // namespace game
