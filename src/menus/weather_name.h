#pragma once

#include "menus/weathers.h"
#include "platform/core/component.h"

namespace game {

// Names the weather of a weather button.
class WeatherName : public engine::Component {
 public:
  const char* KindName() const override { return "WeatherName"; }

  Weathers weatherName = Sunny;
};

}  // namespace game
