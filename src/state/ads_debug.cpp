/*
 * Passes debug text to the engine log while the shared switch is on.
 */
#include "state/ads_debug.h"

#include "platform/core/log.h"

namespace game {

bool AdsDebug::facadeDebugMode_ = false;

void AdsDebug::Write(std::string_view text) {
  if (facadeDebugMode_) engine::Log::Debug(text);
}

}  // namespace game
