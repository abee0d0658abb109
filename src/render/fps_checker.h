#pragma once

// A plain frame-rate counter: "Fps 60", every updateInterval seconds.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class FpsChecker : public engine::Component {
 public:
  const char* KindName() const override { return "FpsChecker"; }

  engine::Ref<engine::Text> fpsText;
  float updateInterval = 0.25f;
  float accum = 0.f;
  int frames = 0;
  float timeleft = 0.f;
  float fps = 0.f;

  void Start() override;
  void Update() override;

  // "Fps " and the rate rounded up to a whole number.
  static std::string Format(float fps);
};

}  // namespace game
