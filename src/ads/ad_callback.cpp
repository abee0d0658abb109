#include "ads/ad_callback.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <exception>
#include <utility>

namespace game {

namespace {

// A component's object carries the name a reader knows it by.
std::string OwnerName(const engine::Object* owner) {
  if (!owner) return "none";
  if (const auto* component = dynamic_cast<const engine::Component*>(owner)) return component->gameObject().name;
  return owner->name;
}

}  // namespace

AdCallback::AdCallback(engine::Object* owner, std::function<void()> fn)
    : fn_(std::move(fn)), owner_(owner), ownerName_(OwnerName(owner)), bound_(true) {}

bool AdCallback::OwnerAlive() const {
  if (!bound_) return true;
  const engine::Object* owner = owner_.get();
  if (!owner || owner->IsPendingDestroy()) return false;
  const auto* component = dynamic_cast<const engine::Component*>(owner);
  return !component || !component->gameObject().IsPendingDestroy();
}

void AdCallback::Invoke() const {
  if (spent_) {
    if (*spent_) return;
    *spent_ = true;
  }
  if (!fn_) return;
  if (!OwnerAlive()) {
    engine::Log::Warning("Advert callback skipped: its owner '" + ownerName_ + "' was destroyed");
    return;
  }
  // Run a copy: the callback may overwrite the slot that holds this one.
  // Game code behind it must not throw into the advert flow; if it does,
  // say so and carry on.
  const std::function<void()> fn = fn_;
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Advert callback failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("Advert callback failed with an unknown error");
  }
}

AdCallback AdCallback::Once(AdCallback callback) {
  if (!callback.spent_) callback.spent_ = std::make_shared<bool>(false);
  return callback;
}

}  // namespace game
