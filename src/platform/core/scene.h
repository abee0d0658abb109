/*
 * Holds one scene's identity and owns its root objects; outsiders get read-only access, while the
 * friend classes change the root list and loaded flag directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name, build index and root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  // Defined out of line because GameObject is incomplete here and deleting the roots needs its
  // full type.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  int handle_;
  // True from construction, so it already reads true while the builder is still filling the scene.
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
