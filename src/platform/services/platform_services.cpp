#include "platform/services/platform_services.h"

#include "platform/core/engine.h"
#include "platform/services/prefs_store.h"

namespace engine {

namespace {
void ToEngineLog(int level, const std::string& text) {
  Log::Write(level >= 2 ? LogLevel::Error : level == 1 ? LogLevel::Warning : LogLevel::Debug, text);
}
}  // namespace

PlatformServices::PlatformServices(Options options)
    : options_(std::move(options)), prefs_(std::make_unique<PrefsStore>(ToEngineLog)) {
  if (!options_.dataDir.empty()) prefs_->Open(options_.dataDir);
}

PlatformServices::~PlatformServices() = default;

PlatformServices* PlatformServices::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSubsystem<PlatformServices>() : nullptr;
}

void PlatformServices::BeginFrame() {}

void PlatformServices::EndFrame() {
  if (Engine* e = Engine::Current()) prefs_->Tick(e->time.unscaledDeltaTime);
}

void PlatformServices::Shutdown() { prefs_->Save(); }

}  // namespace engine
