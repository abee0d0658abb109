/*
 * Keeps items' boxes in a binary tree whose inner nodes enclose their two children, so a ray that
 * misses a node's box can skip everything below it. Insert, Remove and Move work on leaves padded
 * by kMargin, and link them in and out through InsertLeaf and RemoveLeaf. Refit then repairs boxes
 * and heights from the change up to the root, rotating where one side has grown too tall. Nodes
 * live in one vector and refer to each other by index, and freed ones form a list that Allocate
 * draws on. The index Insert returns stays the item's leaf until Remove, across every Move.
 */
#include "platform/physics/aabb_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Half the surface of a box: what a query pays for entering it.
float Area(const glm::vec3& lo, const glm::vec3& hi) {
  const glm::vec3 d = hi - lo;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

}  // namespace

// Narrows the stretch 0..reach of the ray to the part between each axis's two faces, and fails
// once nothing is left. Distances are in lengths of dir: with faces at 2 and 4, origin 0 and dir
// 2, the stretch is 1 to 2. An origin inside the box touches it, since enter stays 0.
bool AabbTree::RayTouches(const Node& n, const glm::vec3& origin, const glm::vec3& dir, float reach) {
  float enter = 0.f;
  float exit = reach;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, so it must start between them; dividing by
    // the 0 could give NaN.
    if (dir[i] == 0.f) {
      if (origin[i] < n.lo[i] || origin[i] > n.hi[i]) return false;
      continue;
    }
    float t0 = (n.lo[i] - origin[i]) / dir[i];
    float t1 = (n.hi[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  return true;
}

int AabbTree::Allocate() {
  if (free_ == kNull) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  // The free list is chained through parent, so the next entry is read before the node is reset.
  const int node = free_;
  free_ = nodes_[static_cast<std::size_t>(node)].parent;
  nodes_[static_cast<std::size_t>(node)] = Node{};
  return node;
}

void AabbTree::Free(int node) {
  Node& n = nodes_[static_cast<std::size_t>(node)];
  n.parent = free_;
  // Nodes in the tree have a height of 0 or more, so -1 marks a free one.
  n.height = -1;
  free_ = node;
}

int AabbTree::Insert(const Bounds& box, int item) {
  const int leaf = Allocate();
  Node& n = nodes_[static_cast<std::size_t>(leaf)];
  n.lo = box.min() - glm::vec3(kMargin);
  n.hi = box.max() + glm::vec3(kMargin);
  n.item = item;
  n.height = 0;
  // n must not be used after this call: InsertLeaf may allocate a parent, which can grow nodes_
  // and move every node.
  InsertLeaf(leaf);
  ++leaves_;
  return leaf;
}

void AabbTree::Remove(int proxy) {
  RemoveLeaf(proxy);
  Free(proxy);
  --leaves_;
}

bool AabbTree::Move(int proxy, const Bounds& box) {
  Node& n = nodes_[static_cast<std::size_t>(proxy)];
  const glm::vec3 lo = box.min();
  const glm::vec3 hi = box.max();
  // While the item stays inside its padded box the tree is left as it is, so small movements cost
  // only this comparison.
  if (n.lo.x <= lo.x && n.lo.y <= lo.y && n.lo.z <= lo.z && n.hi.x >= hi.x && n.hi.y >= hi.y && n.hi.z >= hi.z)
    return false;
  RemoveLeaf(proxy);
  Node& moved = nodes_[static_cast<std::size_t>(proxy)];
  moved.lo = lo - glm::vec3(kMargin);
  moved.hi = hi + glm::vec3(kMargin);
  InsertLeaf(proxy);
  return true;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ == kNull) {
    root_ = leaf;
    nodes_[static_cast<std::size_t>(leaf)].parent = kNull;
    return;
  }
  const glm::vec3 lo = nodes_[static_cast<std::size_t>(leaf)].lo;
  const glm::vec3 hi = nodes_[static_cast<std::size_t>(leaf)].hi;

  // Walk down to the sibling that makes the tree's surface grow least.
  int index = root_;
  while (!nodes_[static_cast<std::size_t>(index)].IsLeaf()) {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    const float area = Area(n.lo, n.hi);
    const float combined = Area(glm::min(n.lo, lo), glm::max(n.hi, hi));
    const float here = 2.f * combined;            // a new parent of this node and the leaf
    const float inherited = 2.f * (combined - area);  // what every level below adds to the ancestors
    // Going into a leaf child costs the whole box of the new parent there, while an inner child
    // costs only its growth. If the leaf grows this node from area 10 to 12, stopping here costs
    // 24 and each child carries 4; a leaf child whose joint box has area 8 then costs 12, so the
    // walk goes on.
    auto descend = [&](int child) {
      const Node& c = nodes_[static_cast<std::size_t>(child)];
      const float grown = Area(glm::min(c.lo, lo), glm::max(c.hi, hi));
      return (c.IsLeaf() ? grown : grown - Area(c.lo, c.hi)) + inherited;
    };
    const float cost1 = descend(n.child1);
    const float cost2 = descend(n.child2);
    if (here < cost1 && here < cost2) break;
    index = cost1 <= cost2 ? n.child1 : n.child2;
  }

  const int sibling = index;
  const int oldParent = nodes_[static_cast<std::size_t>(sibling)].parent;
  // Allocate may move nodes_, so only indices are kept across it and the references are taken
  // afterwards.
  const int parent = Allocate();
  {
    Node& p = nodes_[static_cast<std::size_t>(parent)];
    const Node& s = nodes_[static_cast<std::size_t>(sibling)];
    p.parent = oldParent;
    p.lo = glm::min(s.lo, lo);
    p.hi = glm::max(s.hi, hi);
    p.height = s.height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
  }
  if (oldParent != kNull) {
    Node& op = nodes_[static_cast<std::size_t>(oldParent)];
    (op.child1 == sibling ? op.child1 : op.child2) = parent;
  } else {
    root_ = parent;
  }
  nodes_[static_cast<std::size_t>(sibling)].parent = parent;
  nodes_[static_cast<std::size_t>(leaf)].parent = parent;
  Refit(parent);
}

// An inner node needs two children, so the leaf's sibling takes the parent's place and the parent
// is freed. The leaf's own node is not freed: Remove does that next, and Move links it in again.
void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNull;
    return;
  }
  const int parent = nodes_[static_cast<std::size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<std::size_t>(parent)];
  const int grandParent = p.parent;
  const int sibling = p.child1 == leaf ? p.child2 : p.child1;
  if (grandParent != kNull) {
    Node& g = nodes_[static_cast<std::size_t>(grandParent)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    nodes_[static_cast<std::size_t>(sibling)].parent = grandParent;
    // Free overwrites the parent's link, which is why grandParent and sibling were copied out
    // first.
    Free(parent);
    Refit(grandParent);
  } else {
    root_ = sibling;
    nodes_[static_cast<std::size_t>(sibling)].parent = kNull;
    Free(parent);
  }
}

// From node up to the root: balance, then recompute height and box.
void AabbTree::Refit(int node) {
  for (int index = node; index != kNull;) {
    index = Balance(index);
    Node& n = nodes_[static_cast<std::size_t>(index)];
    const Node& a = nodes_[static_cast<std::size_t>(n.child1)];
    const Node& b = nodes_[static_cast<std::size_t>(n.child2)];
    n.height = 1 + std::max(a.height, b.height);
    n.lo = glm::min(a.lo, b.lo);
    n.hi = glm::max(a.hi, b.hi);
    // Read after the rotation, so the climb goes on from whichever node now holds this place.
    index = n.parent;
  }
}

// When one child of a is two or more levels taller than the other, the taller
// child c takes a's place, a takes the place of c's shorter child, and that
// child goes under a. Returns the node now in a's place.
int AabbTree::Balance(int a) {
  Node& A = nodes_[static_cast<std::size_t>(a)];
  if (A.IsLeaf() || A.height < 2) return a;
  const int b = A.child1;
  const int c = A.child2;
  const int balance = nodes_[static_cast<std::size_t>(c)].height - nodes_[static_cast<std::size_t>(b)].height;
  if (balance >= -1 && balance <= 1) return a;

  // Example: b has height 0 and c has 2, with grandchildren of 1 and 0. c rises and keeps the one
  // of height 1; a takes the one of height 0 and gets height 1, so c ends at 2 where a stood at 3.
  const bool rightTaller = balance > 1;
  const int up = rightTaller ? c : b;   // the taller child, which rises
  const int stay = rightTaller ? b : c; // the shorter child, which stays under a
  Node& U = nodes_[static_cast<std::size_t>(up)];
  // The taller child is at least two levels high, so it is no leaf and both grandchildren exist.
  const int f = U.child1;
  const int g = U.child2;
  Node& F = nodes_[static_cast<std::size_t>(f)];
  Node& G = nodes_[static_cast<std::size_t>(g)];

  // up replaces a under a's parent, and a becomes a child of up.
  U.child1 = a;
  U.parent = A.parent;
  A.parent = up;
  if (U.parent != kNull) {
    Node& P = nodes_[static_cast<std::size_t>(U.parent)];
    (P.child1 == a ? P.child1 : P.child2) = up;
  } else {
    root_ = up;
  }

  // The taller grandchild stays with up; the shorter one goes to a.
  const bool fTaller = F.height > G.height;
  const int keep = fTaller ? f : g;
  const int give = fTaller ? g : f;
  Node& K = nodes_[static_cast<std::size_t>(keep)];
  Node& V = nodes_[static_cast<std::size_t>(give)];
  U.child2 = keep;
  if (rightTaller)
    A.child2 = give;
  else
    A.child1 = give;
  V.parent = a;
  const Node& S = nodes_[static_cast<std::size_t>(stay)];
  // a is refitted before the risen node, whose box and height are built from a's.
  A.lo = glm::min(S.lo, V.lo);
  A.hi = glm::max(S.hi, V.hi);
  A.height = 1 + std::max(S.height, V.height);
  U.lo = glm::min(A.lo, K.lo);
  U.hi = glm::max(A.hi, K.hi);
  U.height = 1 + std::max(A.height, K.height);
  return up;
}

// Checks the links, heights and boxes of the whole tree, visiting every node; an empty tree must
// count no leaves.
bool AabbTree::Valid() const {
  if (root_ == kNull) return leaves_ == 0;
  return nodes_[static_cast<std::size_t>(root_)].parent == kNull && ValidFrom(root_, kNull);
}

bool AabbTree::ValidFrom(int node, int parent) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  if (n.parent != parent) return false;
  if (n.IsLeaf()) return n.height == 0 && n.child2 == kNull;
  const Node& a = nodes_[static_cast<std::size_t>(n.child1)];
  const Node& b = nodes_[static_cast<std::size_t>(n.child2)];
  if (n.height != 1 + std::max(a.height, b.height)) return false;
  const glm::vec3 lo = glm::min(a.lo, b.lo);
  const glm::vec3 hi = glm::max(a.hi, b.hi);
  // Exact comparison holds here, because Refit stores the same minimum and maximum of the same
  // child boxes and neither rounds.
  if (lo != n.lo || hi != n.hi) return false;
  return ValidFrom(n.child1, node) && ValidFrom(n.child2, node);
}

}  // namespace engine
