#pragma once

#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/ui/selectable.h"

namespace engine {

class Graphic;

// An on/off switch flipped by a click. Its graphic (a check mark) is enabled
// exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  const char* KindName() const override { return "Toggle"; }

  Ref<Graphic> graphic;
  Signal<bool> onValueChanged;  // fired only when isOn changes

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void Apply(bool value, bool notify);
  bool isOn_ = true;
};

}  // namespace engine
