#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// An axis-aligned box: its centre and half its size on each axis. Every test
// counts the faces as inside, so a box touching another one intersects it and
// a box lying on a face of another one is still contained in it.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};

  Bounds() = default;
  // Centre and full size, as the mobile engines construct it.
  Bounds(const glm::vec3& centre, const glm::vec3& size) : center(centre), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

  glm::vec3 size() const { return extents * 2.f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max);

  bool Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // The "fully inside" test: both the minimum and the maximum corner of inner
  // lie inside this box.
  bool ContainsBounds(const Bounds& inner) const { return Contains(inner.min()) && Contains(inner.max()); }
  bool Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(center - other.center);
    const glm::vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
  }

  // Grows the box just enough to hold the point or the other box.
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other) {
    const glm::vec3 lo = glm::min(center - extents, other.center - other.extents);
    const glm::vec3 hi = glm::max(center + extents, other.center + other.extents);
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  // Grows the size by amount on every axis (the extents by half of it).
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  // The same box moved by offset.
  Bounds Translated(const glm::vec3& offset) const { return FromCenterExtents(center + offset, extents); }
  static Bounds FromCenterExtents(const glm::vec3& centre, const glm::vec3& halfSize) {
    Bounds b;
    b.center = centre;
    b.extents = halfSize;
    return b;
  }
  // The axis-aligned box around a box turned by rotation.
  static Bounds AroundOrientedBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation);

  // The distance along a ray (direction need not be unit length; the distance
  // is in units of its length) to where it enters the box, with the outward
  // normal of the face it enters through. False when the ray misses, starts
  // inside, or the box lies behind its origin.
  bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance, glm::vec3& normal) const;
};

}  // namespace engine
