#pragma once

#include "platform/core/component.h"

namespace game {

// On a panel that carries the bottom-left banner while it is visible: shows
// it when the panel is enabled and hides banner slot 2 when it is disabled
// (the banner area itself stays as it is).
class Ads_Panel : public engine::Component {
 public:
  const char* KindName() const override { return "Ads_Panel"; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
