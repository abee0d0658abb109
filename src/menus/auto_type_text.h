#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// Reveals its text element's line: when enabled the element is emptied and
// the whole line comes back 0.5 s of game time later; when disabled the
// element is emptied. Shown again within one scene, it shows the same line
// again (the emptied element has nothing new to capture).
class AutoTypeText : public engine::Component {
 public:
  static constexpr float kRevealDelay = 0.5f;

  const char* KindName() const override { return "AutoTypeText"; }

  // The line, captured from the element.
  std::string word;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Text* Element() const;
  engine::Routine Reveal();

  engine::RoutineHandle reveal_;
};

}  // namespace game
