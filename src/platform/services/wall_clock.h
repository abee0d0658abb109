#pragma once

namespace engine {

// The wall clock and date: seconds since the Unix epoch, UTC. Everything
// that counts time across runs (timed and daily rewards, the wall-clock
// times of notifications) reads it through WallClock::Now, which asks the
// current engine's services for their clock: the system clock in a window,
// a simulated one headless so runs are exact and a script can move the date
// on. Game logic that only needs time within a run uses the engine's time.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual double Seconds() const = 0;

  // The clock of the current engine's services; the system clock without them.
  static double Now();
};

// The operating system's clock.
class SystemWallClock final : public WallClock {
 public:
  double Seconds() const override;
};

}  // namespace engine
