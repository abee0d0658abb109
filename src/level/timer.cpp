/*
 * Counts totalTimeSec down by each frame's time, shows what is left, and switches once to the end
 * text when it reaches zero.
 */
#include "level/timer.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

void Timer::Start() {
  // The flag is static, so it is shared by all timers: clearing it halts every countdown.
  TimeTicking = true;
  Instance = this;
}

void Timer::OnDestroy() {
  if (Instance.Unsafe() == this) Instance = nullptr;
}

std::string Timer::FormatTime(float seconds) {
  // The last frame's step can take the time below zero; clamping shows that as "0:00".
  const float left = std::max(seconds, 0.f);
  const int minutes = static_cast<int>(std::floor(left / 60.f));
  const int rest = static_cast<int>(std::floor(std::fmod(left, 60.f)));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
  return text;
}

void Timer::Update() {
  if (totalTimeSec > 0.f && TimeTicking) {
    totalTimeSec -= engine::Time::deltaTime();
    if (TimeText) TimeText->text = FormatTime(totalTimeSec);
  }
  // This check ignores TimeTicking, so a timer that begins at zero shows the end text on its first
  // update.
  if (totalTimeSec <= 0.f && !TimeOver) {
    TimeOver = true;
    if (TimeText) TimeText->text = kTimeOverText;
    engine::Log::Debug("timeover");
  }
}

}  // namespace game
