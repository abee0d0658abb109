/*
 * Works out how far a body's boxes travel in one step among static boxes, and what velocity they
 * keep. SetStatics comes first and leaves the statics sorted along one axis; Move uses that order
 * to gather the few within reach into near_, then sweeps against them and finishes with PushOut.
 * Both stages add to the same Result, so each later test sees the boxes where the earlier contacts
 * left them. The input boxes themselves are never changed.
 */
#include "platform/physics/static_sweep.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kSweepRounds = 4;
constexpr int kPushOutRounds = 4;
// Overlaps shallower than this are contact, not penetration (float error at
// level coordinates of a kilometre is about 1e-4 m).
constexpr float kTolerance = 5e-4f;
// How far beyond its motion a body looks for statics: room for the skin and
// for a push-out of ordinary depth.
constexpr float kLookAround = 0.25f;

// Removes the part of v that points into a face with outward normal n.
glm::vec3 WithoutInto(const glm::vec3& v, const glm::vec3& n) {
  // The normal must have unit length for this to remove exactly the inward part: v (3, -2, 0)
  // against n (0, 1, 0) gives -2 and leaves (3, 0, 0). Motion away from the face is kept whole.
  const float into = glm::dot(v, n);
  return into < 0.f ? v - into * n : v;
}

bool SameBox(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace

void StaticSweep::SetStatics(std::span<const Bounds> statics) {
  // Static colliders rarely move: skip the sort when they are as last step.
  if (statics.size() == given_.size() && std::equal(statics.begin(), statics.end(), given_.begin(), SameBox)) return;
  // Kept in the caller's order, because statics_ is sorted below and would no longer match the
  // next step's list element by element.
  given_.assign(statics.begin(), statics.end());
  statics_.assign(statics.begin(), statics.end());
  if (statics_.empty()) return;
  glm::vec3 low = statics_[0].center;
  glm::vec3 high = low;
  for (const Bounds& s : statics_) {
    low = glm::min(low, s.center);
    high = glm::max(high, s.center);
  }
  const glm::vec3 spread = high - low;
  // Sorting on the widest spread leaves the fewest candidates per search. Ties go to the lower
  // axis: a spread of (40, 5, 40) picks 0.
  axis_ = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const int axis = axis_;
  std::sort(statics_.begin(), statics_.end(),
            [axis](const Bounds& a, const Bounds& b) { return a.center[axis] < b.center[axis]; });
  widest_ = 0.f;
  for (const Bounds& s : statics_) widest_ = std::max(widest_, s.extents[axis]);
}

StaticSweep::Result StaticSweep::Move(std::span<const Bounds> boxes, const glm::vec3& motion,
                                      const glm::vec3& velocity, const glm::bvec3& frozen) {
  Result r;
  r.velocity = velocity;
  near_.clear();
  if (!boxes.empty()) {
    Bounds reach = boxes[0];
    for (const Bounds& box : boxes) {
      reach.Encapsulate(box);
      reach.Encapsulate(box.Translated(motion));
    }
    reach.Expand(2.f * kLookAround);
    const int axis = axis_;
    // The order is by centre, so a large static can touch the reach with its centre well outside
    // it. A reach from 10 to 12 with widest_ 3 searches centres from 7 to 15, and Intersects then
    // discards the false candidates.
    const float from = reach.center[axis] - reach.extents[axis] - widest_;
    const float to = reach.center[axis] + reach.extents[axis] + widest_;
    auto it = std::lower_bound(statics_.begin(), statics_.end(), from,
                               [axis](const Bounds& s, float value) { return s.center[axis] < value; });
    for (; it != statics_.end() && it->center[axis] <= to; ++it)
      if (reach.Intersects(*it)) near_.push_back(*it);
  }
  if (near_.empty()) {
    r.offset = motion;
    return r;
  }
  glm::vec3 left = motion;
  // A body with no motion skips the sweep but still gets the push-out below, which a turn on the
  // spot may need.
  for (int round = 0; round < kSweepRounds && glm::dot(left, left) > 0.f; ++round) {
    float first = 1.f;
    glm::vec3 normal{0.f};
    bool hit = false;
    for (const Bounds& start : boxes) {
      const Bounds from = start.Translated(r.offset);
      Bounds reach = from;
      reach.Encapsulate(from.Translated(left));
      for (const Bounds& wall : near_) {
        if (!reach.Intersects(wall)) continue;
        // Growing the wall by the box's half-size lets the box be traced as a single point. A box
        // of half-size 0.5 at x 0 moving 20 towards a wall of half-size 1 at x 10 meets the grown
        // face at 8.5, so t is 0.425.
        const Bounds grown = Bounds::FromCenterExtents(wall.center, wall.extents + from.extents);
        float t = 0.f;
        glm::vec3 n{0.f};
        if (grown.IntersectRay(from.center, left, t, n) && t <= first) {
          first = t;
          normal = n;
          hit = true;
        }
      }
    }
    if (!hit) {
      r.offset += left;
      break;
    }
    // The skin is added along the normal, so the box above ends at 8.499 and does not start the
    // next round touching the face.
    r.offset += left * first + normal * kSkin;
    r.velocity = WithoutInto(r.velocity, normal);
    r.contact = normal;
    // What remains slides along the face: of a motion (20, 4, 0) stopped at 0.425, (11.5, 2.3, 0)
    // is left and becomes (0, 2.3, 0). Motion still left after the last round is dropped.
    left = WithoutInto(left * (1.f - first), normal);
  }
  PushOut(boxes, frozen, r);
  return r;
}

void StaticSweep::PushOut(std::span<const Bounds> boxes, const glm::bvec3& frozen, Result& r) const {
  for (int round = 0; round < kPushOutRounds; ++round) {
    bool moved = false;
    for (const Bounds& start : boxes) {
      for (const Bounds& wall : near_) {
        // Rebuilt for each wall, since a push from the previous one has already changed the
        // offset.
        const Bounds box = start.Translated(r.offset);
        // Overlap on each axis, negative where there is a gap. Half-sizes 0.5 and 1 with centres
        // 1.2 apart overlap by 0.3; the boxes penetrate only if all three axes do.
        const glm::vec3 depth = box.extents + wall.extents - glm::abs(box.center - wall.center);
        if (depth.x <= kTolerance || depth.y <= kTolerance || depth.z <= kTolerance) continue;
        int axis = 0;
        if (depth.y < depth[axis]) axis = 1;
        if (depth.z < depth[axis]) axis = 2;
        if (frozen[axis]) continue;
        const float side = box.center[axis] < wall.center[axis] ? -1.f : 1.f;
        glm::vec3 normal{0.f};
        normal[axis] = side;
        r.offset += normal * (depth[axis] + kSkin);
        r.velocity = WithoutInto(r.velocity, normal);
        r.contact = normal;
        moved = true;
      }
    }
    // Leaving one wall can push the body into another, so the rounds repeat until one moves
    // nothing or the limit is reached.
    if (!moved) break;
  }
}

}  // namespace engine
