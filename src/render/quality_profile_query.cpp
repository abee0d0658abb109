#include "render/quality_profile_query.h"

#include "platform/core/log.h"
#include "render/camera_layer_culling.h"

namespace game {

void QualityProfileQuery::Start() { StartRoutine(AskAfterStart()); }

engine::Routine QualityProfileQuery::AskAfterStart() {
  // The level in play is picked in the scene's Start; ask after it.
  co_await engine::NextFrame();
  CameraLayerCulling* layers = culling.get();
  if (!layers) {
    engine::Log::Warning("QualityProfileQuery: no CameraLayerCulling to ask; give it culling");
    co_return;
  }
  engine::Log::Debug("Quality profile: " + layers->GetProfileName());
}

}  // namespace game
