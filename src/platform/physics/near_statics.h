#pragma once

#include "platform/physics/bounds.h"

#include <cstdint>
#include <vector>

namespace engine {

// What one moving collider (or body) last asked a static tree for: the
// statics around a box a little larger than it needed, so while its reach
// stays inside that box and the tree has not changed, the answer stands and
// the tree is not asked again.
struct NearStatics {
  static constexpr float kMargin = 2.f;  // m the asked box is grown by on every side

  Bounds box;
  std::uint32_t treeStamp = 0;  // the tree's stamp when it was asked; 0: never
  std::vector<int> slots;       // the statics found, by instance id
};

}  // namespace engine
