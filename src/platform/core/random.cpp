/*
 * Draws numbers from the current engine's generator, or from a default-seeded fallback when the
 * thread has no engine.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace engine {

int Random::RangeInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes both ends, so RangeInt(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(gen_);
}

float Random::RangeFloat(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(gen_);
}

namespace {
Random& Current() {
  static Random fallback;
  Engine* e = Engine::Current();
  return e ? e->random : fallback;
}
}  // namespace

int Random::Range(int min, int maxExclusive) { return Current().RangeInt(min, maxExclusive); }
float Random::Range(float min, float max) { return Current().RangeFloat(min, max); }
float Random::value() { return Current().Value(); }

}  // namespace engine
