#include "level/t_ui_manager.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "level/t_game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"
#include "state/ui_fader.h"

namespace game {

namespace {

constexpr float kAfterFineFade = 1.f;

}  // namespace

// The fine is paid by watching a rewarded video; without the reward the
// panel stays open and the player can try again.
void TUiManager::PlayChalanWithReward() {
  AdsCalling* ads = AdsCalling::Instance.get();
  if (!ads) {
    engine::Log::Warning("TUiManager.PlayChalanWithReward: no advert gateway; the fine panel stays open");
    return;
  }
  ads->ShowRewardedVideo(AdCallback(this, &TUiManager::PayChallan), nullptr);
}

void TUiManager::PayChallan() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySfxbyID(SoundManager::UIQuick1);
  if (ChallanPanel) ChallanPanel->SetActive(false);
  if (UIfader) {
    UIfader->OnComplete.RemoveAllListeners();
    UIfader->OnComplete.Add(this, &TUiManager::AfterPayChallan);
  }
  StartRoutine(DeactiveStoryBoardWithFaderCoroutine(kAfterFineFade));
}

// At the opaque moment of the fade: back to driving.
void TUiManager::AfterPayChallan() {
  TGameManager* manager = GameManager("AfterPayChallan");
  if (manager) manager->DeactiveCineCam();
  ActiveBusControl();
  if (manager && manager->objtoDemolish) manager->objtoDemolish->SetActive(false);
  if (subtitle) subtitle->gameObject().SetActive(false);
}

}  // namespace game
