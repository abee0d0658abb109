#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

// Puts the City environment into a City level: when created, it makes an
// instance of the level resource "CityEnv".
class CityActivator : public engine::Component {
 public:
  static constexpr const char* kCityEnvResource = "CityEnv";

  const char* KindName() const override { return "CityActivator"; }

  engine::Ref<engine::GameObject> controlActivator;
  engine::Ref<engine::GameObject> CityPrefeb;

  void Awake() override;

  // The instance made in Awake, or null when the resource is missing.
  engine::GameObject* cityEnvironment() const { return instance_.get(); }

 private:
  engine::Ref<engine::GameObject> instance_;
};

}  // namespace game
