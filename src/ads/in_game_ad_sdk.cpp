/*
 * Keeps one set of advert settings per engine, created by the first Get, and counts the starts.
 */
#include "ads/in_game_ad_sdk.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/camera.h"

#include <string>

namespace game {

InGameAdSdk* InGameAdSdk::Get() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  if (InGameAdSdk* sdk = e->GetSubsystem<InGameAdSdk>()) return sdk;
  return &e->AddSubsystem<InGameAdSdk>();
}

void InGameAdSdk::SetUserAge(int age) {
  // Zero is accepted. After an age of 21, a call with -1 logs the warning and leaves 21 in place.
  if (age < 0) {
    engine::Log::Warning("In-game adverts: age " + std::to_string(age) + " is negative; keeping " +
                         std::to_string(userAge_));
    return;
  }
  userAge_ = age;
}

void InGameAdSdk::SetUserGender(Gender gender) { gender_ = gender; }

void InGameAdSdk::SetMainCamera(engine::Camera* camera) { mainCamera_ = camera; }

void InGameAdSdk::Init() {
  // Counted before the camera check, so Started() is true even when the warning appears.
  ++startCount_;
  if (!mainCamera_) engine::Log::Warning("In-game adverts started without a main camera; visibility is not measured");
}

}  // namespace game
