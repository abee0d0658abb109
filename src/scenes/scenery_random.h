#pragma once

#include <cstdint>

namespace scenes {

// The scenery's own dice: a small fixed generator (splitmix64), so a level
// looks the same on every machine and every run for the same seed, whatever
// the standard library's distributions do.
class SceneryRandom {
 public:
  explicit SceneryRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // In [0, count).
  int Pick(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
  bool Chance(float p) { return Value() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace scenes
