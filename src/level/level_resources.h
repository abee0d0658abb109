#pragma once

// The level resources the game loads by name (the City environment "CityEnv"),
// each a builder that creates a fresh instance in the scene being played.
// One set per engine; the scene registry fills it at start-up.

#include "platform/core/subsystem.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class LevelResources : public engine::Subsystem {
 public:
  using Builder = std::function<engine::GameObject*()>;

  static LevelResources& Install(engine::Engine& engine);
  // Of the current engine; null when none was installed.
  static LevelResources* Current();

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  // A new instance, or null (logged) for a name that is not registered.
  engine::GameObject* Instantiate(std::string_view name) const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace game
