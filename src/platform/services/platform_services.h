#pragma once

#include "platform/core/subsystem.h"

#include <filesystem>
#include <memory>

namespace engine {

class PrefsStore;

// The outside services the game reaches, owned by the engine as one
// subsystem: results of asynchronous services are delivered at the start of
// a frame, and the prefs store autosaves at its end.
class PlatformServices : public Subsystem {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
  };

  explicit PlatformServices(Options options);
  ~PlatformServices() override;

  // The services of the current engine, or null.
  static PlatformServices* Get();

  PrefsStore& prefs() { return *prefs_; }

  void BeginFrame() override;
  void EndFrame() override;
  void Shutdown() override;

 private:
  Options options_;
  std::unique_ptr<PrefsStore> prefs_;
};

}  // namespace engine
