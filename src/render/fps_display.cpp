/*
 * Averages the frame rates sampled over an interval, then folds the result into a slow average and
 * a median before writing the text. Each interval starts again with an empty sum, while the
 * average and median carry over until reset.
 */
#include "render/fps_display.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

void FPSDisplay::Start() {
  if (!uguiText) uguiText = gameObject().GetComponent<engine::Text>();
  if (!uguiText)
    engine::Log::Warning("FPSDisplay on '" + gameObject().name + "': no Text on this object; the rate is not shown");
  timeleft = updateInterval;
}

void FPSDisplay::Update() {
  // Real frame time: with the game's scaled time a pause (time scale 0) would
  // divide 0 by 0 and the interval would never run out.
  const float frameTime = engine::Time::unscaledDeltaTime();
  if (!(frameTime > 0.f)) return;
  timeleft -= frameTime;
  // Multiplying by the time scale gives the rate in game time: a 0.02 s frame at scale 0.5 counts
  // as 25, not 50.
  accum += engine::Time::timeScale() / frameTime;
  ++frames;
  if (timeleft > 0.f) return;

  const float current = accum / static_cast<float>(frames);
  average += (std::fabs(current) - average) * 0.1f;
  // The step is capped at the remaining gap so the median cannot overshoot. From zero with a rate
  // of 60, average becomes 6 and median moves by 0.3.
  const float step = std::min(average * medianLearnrate, std::fabs(current - median));
  median += current > median ? step : -step;
  currentFPS = current;

  if (uguiText) uguiText->text = Format(showMedian ? median : current);
  accum = 0.f;
  frames = 0;
  timeleft = updateInterval;
}

void FPSDisplay::ResetMedianAndAverage() {
  median = 0.f;
  average = 0.f;
}

std::string FPSDisplay::Format(float fps) {
  char buffer[64];
  if (fps > 0.f && std::isfinite(fps))
    std::snprintf(buffer, sizeof buffer, "%.2f FPS (%.1f ms)", fps, 1000.f / fps);
  else
    std::snprintf(buffer, sizeof buffer, "%.2f FPS (-- ms)", std::isfinite(fps) ? fps : 0.f);
  return buffer;
}

}  // namespace game
