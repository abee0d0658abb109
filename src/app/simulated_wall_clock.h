#pragma once

#include "platform/services/wall_clock.h"

#include <functional>

namespace app {

// The headless runs' wall clock: a fixed start date, plus the run's real time
// (every frame 1/60 s), plus whatever the driver moved it on by. The same
// script therefore sees the same dates every time, and can reach the next
// timed reward or the next day without waiting for them.
class SimulatedWallClock final : public engine::WallClock {
 public:
  // 2027-01-04 12:00:00 UTC: noon, so a few hours either way stay on the same date.
  static constexpr double kStartSeconds = 1799064000.0;

  explicit SimulatedWallClock(std::function<double()> realtime, double startSeconds = kStartSeconds)
      : realtime_(std::move(realtime)), start_(startSeconds) {}

  double Seconds() const override { return start_ + (realtime_ ? realtime_() : 0.0) + advanced_; }
  void Advance(double seconds) { advanced_ += seconds; }
  double advanced() const { return advanced_; }

 private:
  std::function<double()> realtime_;
  double start_;
  double advanced_ = 0.0;
};

}  // namespace app
