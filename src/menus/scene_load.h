#pragma once

#include "platform/core/component.h"

namespace game {

// A start-up object that replaces its scene, at once and without a loading
// screen, by the scene at build position 1.
class SceneLoad : public engine::Component {
 public:
  const char* KindName() const override { return "SceneLoad"; }

  static constexpr int kNextBuildIndex = 1;

  void Start() override;
};

}  // namespace game
