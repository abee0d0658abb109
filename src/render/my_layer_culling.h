#pragma once

#include "platform/core/component.h"

namespace game {

// Gives the camera on its own object the standard distances for the small
// scenery on layers 16 to 20.
class MyLayerCulling : public engine::Component {
 public:
  const char* KindName() const override { return "MyLayerCulling"; }

  void Start() override;
};

}  // namespace game
