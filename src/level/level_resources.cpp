/*
 * Keeps a map from names to builder functions as an engine subsystem. Install must come before
 * Current can find it, and Register before Instantiate can build; each Instantiate call runs the
 * builder again and the resulting object is not recorded here.
 */
#include "level/level_resources.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <string>

namespace game {

LevelResources& LevelResources::Install(engine::Engine& engine) {
  // Returning the existing set lets Install be called again without losing the builders already
  // registered.
  if (LevelResources* existing = engine.GetSubsystem<LevelResources>()) return *existing;
  return engine.AddSubsystem<LevelResources>();
}

LevelResources* LevelResources::Current() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->GetSubsystem<LevelResources>() : nullptr;
}

void LevelResources::Register(std::string name, Builder builder) {
  // Calling an empty std::function throws, so one is refused here and not stored for Instantiate
  // to call.
  if (!builder) {
    engine::Log::Error("LevelResources: resource '" + name + "' registered without a builder; ignored");
    return;
  }
  // A later registration under the same name replaces the earlier builder.
  builders_.insert_or_assign(std::move(name), std::move(builder));
}

bool LevelResources::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

engine::GameObject* LevelResources::Instantiate(std::string_view name) const {
  // The map's transparent comparator lets find take the string_view without making a temporary
  // string.
  const auto it = builders_.find(name);
  if (it == builders_.end()) {
    engine::Log::Error("LevelResources: no resource named '" + std::string(name) + "' is registered");
    return nullptr;
  }
  engine::GameObject* instance = it->second();
  if (!instance) engine::Log::Error("LevelResources: resource '" + std::string(name) + "' built nothing");
  return instance;
}

}  // namespace game
