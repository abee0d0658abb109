#include "render/fps_checker.h"

#include "platform/core/time.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void FpsChecker::Start() { timeleft = updateInterval; }

void FpsChecker::Update() {
  // Real frame time, as FPSDisplay: a paused game reads 0, not 0 / 0.
  const float frameTime = engine::Time::unscaledDeltaTime();
  if (!(frameTime > 0.f)) return;
  timeleft -= frameTime;
  accum += engine::Time::timeScale() / frameTime;
  ++frames;
  if (timeleft > 0.f) return;

  fps = accum / static_cast<float>(frames);
  if (fpsText) fpsText->text = Format(fps);
  accum = 0.f;
  frames = 0;
  timeleft = updateInterval;
}

std::string FpsChecker::Format(float fps) {
  if (!std::isfinite(fps) || fps < 0.f) fps = 0.f;
  // Rounding float noise up would turn a steady 60 into 61.
  const double rounded = std::ceil(static_cast<double>(fps) - 1e-3);
  return "Fps " + std::to_string(static_cast<long long>(std::max(0.0, rounded)));
}

}  // namespace game
