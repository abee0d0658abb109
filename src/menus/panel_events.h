#pragma once

#include "platform/core/component.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace game {

// Plays a sound on the interface source whenever its panel opens.
class PanelEvents : public engine::Component {
 public:
  const char* KindName() const override { return "PanelEvents"; }

  std::shared_ptr<engine::AudioClip> onActiveSound;  // may be empty

  void OnEnable() override;
};

}  // namespace game
