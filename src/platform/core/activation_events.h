#pragma once

// Tells when its object is switched on and off, so a scene can bind what
// must follow (a view to hide once a scene part is done, say).

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace engine {

class ActivationEvents : public Component {
 public:
  const char* KindName() const override { return "ActivationEvents"; }

  Signal<> onEnabled;
  Signal<> onDisabled;

  void OnEnable() override { onEnabled.Invoke(); }
  void OnDisable() override { onDisabled.Invoke(); }
};

}  // namespace engine
