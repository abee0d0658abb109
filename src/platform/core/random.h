#pragma once

#include <cstdint>
#include <random>

namespace engine {

// One seeded generator per engine, so a headless run repeats exactly.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }

  // Integer in [min, maxExclusive); min when the range is empty.
  int RangeInt(int min, int maxExclusive);
  // Float in [min, max].
  float RangeFloat(float min, float max);
  float Value() { return RangeFloat(0.f, 1.f); }

  // Static helpers on the current engine's generator.
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  static float value();

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
