#pragma once

// The rain cycle of a rainy level: after a random pause of 40 to 59 whole
// seconds the rain strengthens from low to high and weakens again, 10 s a
// step, then stops and the cycle starts over, for the life of the scene.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class RainManager : public engine::Component {
 public:
  static constexpr int kShortestPause = 40;  // s
  static constexpr int kLongestPause = 59;   // s
  static constexpr double kStepLength = 10.0;

  const char* KindName() const override { return "RainManager"; }

  engine::Ref<engine::GameObject> rain_low;
  engine::Ref<engine::GameObject> rain_medium;
  engine::Ref<engine::GameObject> rain_high;
  bool isRaining = false;

  void Start() override;

  // How many cycles have begun (the pause of the current one included).
  int cyclesStarted() const { return cycles_; }

 private:
  engine::Routine RainCycle();
  static void Show(const engine::Ref<engine::GameObject>& rain, bool shown);

  int cycles_ = 0;
};

}  // namespace game
