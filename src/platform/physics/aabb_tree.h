#pragma once

// A dynamic bounding-volume tree of axis-aligned boxes, for the colliders
// that stand still: finding the boxes that touch a query box costs about the
// logarithm of how many there are, not their number.
//
// Leaves hold an item (an index the caller chooses) and its box grown by a
// margin, so a box that shifts a little stays where it is. A new leaf goes
// beside the node that makes the tree's total surface grow least, and every
// node on the way back up is rebalanced by a rotation when one child is more
// than one level taller than the other. Nodes live in one array with a free
// list: after the first growth, inserting, moving and removing allocate
// nothing. The shape of the tree follows the order of the calls, so callers
// that need an order sort what a query returns.

#include "platform/physics/bounds.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class AabbTree {
 public:
  static constexpr int kNull = -1;
  // How much a leaf's box is grown on every side (m).
  static constexpr float kMargin = 0.1f;

  // A leaf for the item around box; returns its proxy.
  int Insert(const Bounds& box, int item);
  void Remove(int proxy);
  // The item's box is now box: the leaf is put back only when box has left
  // its grown box. True when it was put back.
  bool Move(int proxy, const Bounds& box);
  int size() const { return leaves_; }

  // visit(item) for every leaf whose grown box touches box.
  template <class Visit>
  void Query(const Bounds& box, Visit&& visit) const {
    if (root_ == kNull) return;
    const glm::vec3 lo = box.min();
    const glm::vec3 hi = box.max();
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      const Node& n = nodes_[static_cast<std::size_t>(stack_.back())];
      stack_.pop_back();
      if (!Overlaps(n, lo, hi)) continue;
      if (n.IsLeaf()) {
        visit(n.item);
      } else {
        stack_.push_back(n.child1);
        stack_.push_back(n.child2);
      }
    }
  }

  // visit(item) for every leaf whose grown box the ray (origin + t * dir,
  // 0 <= t <= reach) enters or starts in; visit returns the reach from then on.
  template <class Visit>
  void QueryRay(const glm::vec3& origin, const glm::vec3& dir, float reach, Visit&& visit) const {
    if (root_ == kNull) return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      const Node& n = nodes_[static_cast<std::size_t>(stack_.back())];
      stack_.pop_back();
      if (!RayTouches(n, origin, dir, reach)) continue;
      if (n.IsLeaf()) {
        reach = visit(n.item);
      } else {
        stack_.push_back(n.child1);
        stack_.push_back(n.child2);
      }
    }
  }

  // For tests: links agree, and every parent's box and height are its children's.
  bool Valid() const;
  int height() const { return root_ == kNull ? 0 : nodes_[static_cast<std::size_t>(root_)].height; }

 private:
  struct Node {
    glm::vec3 lo{0.f};
    glm::vec3 hi{0.f};
    int parent = kNull;  // the next free node while on the free list
    int child1 = kNull;
    int child2 = kNull;
    int height = 0;  // 0 for a leaf, -1 when free
    int item = -1;
    bool IsLeaf() const { return child1 == kNull; }
  };

  static bool Overlaps(const Node& n, const glm::vec3& lo, const glm::vec3& hi) {
    return n.lo.x <= hi.x && n.hi.x >= lo.x && n.lo.y <= hi.y && n.hi.y >= lo.y && n.lo.z <= hi.z && n.hi.z >= lo.z;
  }
  static bool RayTouches(const Node& n, const glm::vec3& origin, const glm::vec3& dir, float reach);

  int Allocate();
  void Free(int node);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  void Refit(int node);
  int Balance(int node);
  bool ValidFrom(int node, int parent) const;

  std::vector<Node> nodes_;
  int root_ = kNull;
  int free_ = kNull;
  int leaves_ = 0;
  mutable std::vector<int> stack_;  // scratch of a query
};

}  // namespace engine
