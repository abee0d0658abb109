#include "platform/media/media_context.h"

#include "platform/core/engine.h"
#include "platform/media/render_texture.h"

namespace engine {

MediaContext& MediaContext::Install(Engine& engine) {
  if (MediaContext* existing = engine.GetSubsystem<MediaContext>()) return *existing;
  return engine.AddSubsystem<MediaContext>();
}

MediaContext& MediaContext::Current() {
  if (Engine* e = Engine::Current()) return Install(*e);
  thread_local MediaContext spare;
  return spare;
}

void MediaContext::Shutdown() {
  // The scenes are destroyed after this; their sources and cameras must not
  // reach a backend that is going away with the window.
  audioBackend = nullptr;
  cameraRenderer = nullptr;
  pixelReader = nullptr;
  activeRenderTexture.reset();
}

}  // namespace engine
