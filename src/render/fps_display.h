#pragma once

// The measured frame rate, as "50.00 FPS (20.0 ms)", every updateInterval
// seconds, optionally smoothed into a running median.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class FPSDisplay : public engine::Component {
 public:
  const char* KindName() const override { return "FPSDisplay"; }

  float updateInterval = 0.5f;
  bool showMedian = false;
  float medianLearnrate = 0.05f;
  float accum = 0.f;
  int frames = 0;
  float timeleft = 0.f;
  float currentFPS = 0.f;
  float median = 0.f;
  float average = 0.f;
  engine::Ref<engine::Text> uguiText;

  void Start() override;
  void Update() override;
  void ResetMedianAndAverage();

  // "{fps:F2} FPS ({ms:F1} ms)"; a rate of 0 (a paused game) has no frame time.
  static std::string Format(float fps);
};

}  // namespace game
