#include "platform/physics/bounds.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

Bounds Bounds::AroundOrientedBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation) {
  // Each world axis reaches as far as the turned half-axes project onto it.
  const glm::mat3 r = glm::mat3_cast(rotation);
  glm::vec3 reach{0.f};
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(r[axis]) * std::abs(halfExtents[axis]);
  return FromCenterExtents(centre, reach);
}

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }



// Slab test: the ray enters the box at the latest of its per-axis entries and
// leaves at the earliest of its exits. An axis the ray runs parallel to must
// have the origin strictly between its faces, so sliding along a face is no hit.
bool Bounds::IntersectRay(const glm::vec3& origin, const glm::vec3& dir, float& distance, glm::vec3& normal) const {
  const glm::vec3 lo = min();
  const glm::vec3 hi = max();
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (dir[i] == 0.f) {
      if (origin[i] <= lo[i] || origin[i] >= hi[i]) return false;
      continue;
    }
    const float inv = 1.f / dir[i];
    float t0 = (lo[i] - origin[i]) * inv;
    float t1 = (hi[i] - origin[i]) * inv;
    // Entering through the low face means moving up that axis: the face's normal points down.
    float sign = -1.f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    if (t1 < exit) exit = t1;
  }
  if (enterAxis < 0 || enter >= exit || enter < 0.f) return false;
  distance = enter;
  normal = glm::vec3(0.f);
  normal[enterAxis] = enterSign;
  return true;
}

}  // namespace engine
