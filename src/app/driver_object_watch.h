#pragma once

#include "platform/core/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// Watches a driver path ("name" or "Root/child/...") for an active state, so
// a wait costs what its frames cost and not a search of every scene each
// frame. The objects the path can name are found once and kept as Refs; the
// search runs again only when objects or components were created or
// destroyed or reparented (the engine's version counter), when a kept object
// no longer answers to the path (renamed, moved, being destroyed), and, for
// an object renamed into the path, at least every kRecheckFrames frames.
//
// The answer is the engine's FindGameObject rule: a name or path is active
// when one of its objects is active in the hierarchy, inactive when it names
// objects and none of them is.
class ObjectWatch {
 public:
  static constexpr std::uint64_t kRecheckFrames = 30;

  ObjectWatch(engine::Engine& engine, std::string path);

  bool HasState(bool active);
  // How many times the scenes were searched (for tests of the cost).
  int searches() const { return searches_; }

 private:
  void Search();
  bool StillNamedByPath(const engine::GameObject& object) const;

  engine::Engine& engine_;
  std::string path_;
  std::vector<std::string> parts_;  // the path's names, root first
  std::vector<engine::Ref<engine::GameObject>> objects_;
  std::uint64_t version_ = 0;
  std::uint64_t searchedAtFrame_ = 0;
  bool searched_ = false;
  int searches_ = 0;
};

}  // namespace app
