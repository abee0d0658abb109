#pragma once

// A countdown text: minutes and seconds left ("1:59"), then "Time Over" once
// the time has run out. Running out changes only the text.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class Timer : public engine::Component {
 public:
  static constexpr const char* kTimeOverText = "Time Over";

  const char* KindName() const override { return "Timer"; }

  static inline engine::Ref<Timer> Instance;
  static inline bool TimeTicking = false;

  float totalTimeSec = 0.f;
  engine::Ref<engine::Text> TimeText;
  bool TimeOver = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Whole minutes, a colon and the whole seconds left over, two digits: 119.6 gives "1:59".
  static std::string FormatTime(float seconds);
};

}  // namespace game
