#pragma once

#include <string>

namespace engine {

// One prize of a timed or daily reward: what it is (a unit or a name) and how much.
struct RewardPrize {
  std::string unit;
  int amount = 0;
};

}  // namespace engine
