#include "platform/physics/static_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr int kSweepRounds = 4;
constexpr int kPushOutRounds = 4;
// Overlaps shallower than this are contact, not penetration (float error at
// level coordinates of a kilometre is about 1e-4 m).
constexpr float kTolerance = 5e-4f;
// Removes the part of v that points into a face with outward normal n.
glm::vec3 WithoutInto(const glm::vec3& v, const glm::vec3& n) {
  // The normal must have unit length for this to remove exactly the inward part: v (3, -2, 0)
  // against n (0, 1, 0) gives -2 and leaves (3, 0, 0). Motion away from the face is kept whole.
  const float into = glm::dot(v, n);
  return into < 0.f ? v - into * n : v;
}

// The box's centre lies within the wall's extent on both axes other than axis.
bool Over(const Bounds& box, const Bounds& wall, int axis) {
  for (int a = 0; a < 3; ++a)
    if (a != axis && std::abs(box.center[a] - wall.center[a]) > wall.extents[a]) return false;
  return true;
}

}  // namespace

Bounds StaticSweep::Reach(std::span<const Bounds> boxes, const glm::vec3& motion) {
  if (boxes.empty()) return Bounds{};
  Bounds reach = boxes[0];
  for (const Bounds& box : boxes) {
    reach.Encapsulate(box);
    reach.Encapsulate(box.Translated(motion));
  }
  reach.Expand(2.f * kLookAround);
  return reach;
}

StaticSweep::Result StaticSweep::Move(std::span<const Bounds> boxes, std::span<const Bounds> statics,
                                      const glm::vec3& motion, const glm::vec3& velocity, const glm::bvec3& frozen) {
  Result r;
  r.velocity = velocity;
  if (statics.empty()) {
    r.offset = motion;
    return r;
  }
  glm::vec3 left = motion;
  for (int round = 0; round < kSweepRounds && glm::dot(left, left) > 0.f; ++round) {
    float first = 1.f;
    glm::vec3 normal{0.f};
    int hitIndex = -1;
    bool hit = false;
    for (const Bounds& start : boxes) {
      const Bounds from = start.Translated(r.offset);
      Bounds reach = from;
      reach.Encapsulate(from.Translated(left));
      for (std::size_t w = 0; w < statics.size(); ++w) {
        const Bounds& wall = statics[w];
        if (!reach.Intersects(wall)) continue;
        const Bounds grown = Bounds::FromCenterExtents(wall.center, wall.extents + from.extents);
        float t = 0.f;
        glm::vec3 n{0.f};
        if (grown.IntersectRay(from.center, left, t, n) && t <= first) {
          first = t;
          normal = n;
          hitIndex = static_cast<int>(w);
          hit = true;
        }
      }
    }
    if (!hit) {
      r.offset += left;
      break;
    }
    r.offset += left * first + normal * kSkin;
    r.velocity = WithoutInto(r.velocity, normal);
    r.contact = normal;
    r.contactIndex = hitIndex;
    left = WithoutInto(left * (1.f - first), normal);
  }
  PushOut(boxes, statics, frozen, r);
  return r;
}

void StaticSweep::PushOut(std::span<const Bounds> boxes, std::span<const Bounds> statics, const glm::bvec3& frozen,
                          Result& r) {
  for (int round = 0; round < kPushOutRounds; ++round) {
    bool moved = false;
    for (const Bounds& start : boxes) {
      for (std::size_t w = 0; w < statics.size(); ++w) {
        const Bounds& wall = statics[w];
        const Bounds box = start.Translated(r.offset);
        const glm::vec3 depth = box.extents + wall.extents - glm::abs(box.center - wall.center);
        if (depth.x <= kTolerance || depth.y <= kTolerance || depth.z <= kTolerance) continue;
        int axis = 0;
        if (depth.y < depth[axis]) axis = 1;
        if (depth.z < depth[axis]) axis = 2;
        if (frozen[axis]) {
          // Held on that axis: a floor (or ceiling) it stands over is left
          // alone; anything else, a kerb it has sunk into, is pushed out
          // along the shallower of the free axes, never let through.
          if (Over(box, wall, axis)) continue;
          axis = -1;
          for (int a = 0; a < 3; ++a)
            if (!frozen[a] && (axis < 0 || depth[a] < depth[axis])) axis = a;
          if (axis < 0) continue;
        }
        const float side = box.center[axis] < wall.center[axis] ? -1.f : 1.f;
        glm::vec3 normal{0.f};
        normal[axis] = side;
        r.offset += normal * (depth[axis] + kSkin);
        r.velocity = WithoutInto(r.velocity, normal);
        r.contact = normal;
        r.contactIndex = static_cast<int>(w);
        moved = true;
      }
    }
    if (!moved) break;
  }
}

}  // namespace engine
