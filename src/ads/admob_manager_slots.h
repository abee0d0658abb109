#pragma once

// Small helpers the full-screen parts of AdmobManager share.

#include "ads/ad_callback.h"
#include "ads/admob_manager.h"

#include "platform/core/object.h"
#include "platform/services/ad_types.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game::admob_slots {

// The manager, while the slot still holds this advert; else null.
template <class Ad>
std::function<AdmobManager*()> WhileSlotHolds(AdmobManager* manager,
                                              std::vector<std::shared_ptr<Ad>> AdmobManager::*slots, int index,
                                              const std::shared_ptr<Ad>& ad) {
  return [self = engine::Ref<AdmobManager>(manager), slots, index, weak = std::weak_ptr<Ad>(ad)]() -> AdmobManager* {
    AdmobManager* m = self.get();
    if (!m || index < 0 || static_cast<std::size_t>(index) >= (m->*slots).size()) return nullptr;
    const std::shared_ptr<Ad> held = weak.lock();
    return held && (m->*slots)[index] == held ? m : nullptr;
  };
}

template <class Ad>
void DestroyHeld(std::shared_ptr<Ad>& slot) {
  if (slot) slot->Destroy();
  slot = nullptr;
}

// Runs the reward once the viewer earns it, unless the manager is gone.
inline engine::AdRewardCallback RewardCallback(AdmobManager* manager, AdCallback reward) {
  return [self = engine::Ref<AdmobManager>(manager), reward = std::move(reward)](const engine::AdReward&) {
    if (self) reward();
  };
}

}  // namespace game::admob_slots
