/*
 * Answers again and again whether the objects named by a path are active, without searching the
 * scenes each time. HasState reuses the references found by the last Search and checks them with
 * StillNamedByPath. It searches again when the engine's component version has moved, enough frames
 * have passed, or a reference no longer fits the path.
 */
#include "app/driver_object_watch.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace app {

namespace {

// "A/B" gives "A" and "B"; an empty path gives one empty part. The result therefore has at least
// one entry, and parts_.front() is valid.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

// Splits the stored path_, as the argument has been moved from by then. This needs path_ declared
// before parts_ in the class, since members are initialised in that order.
ObjectWatch::ObjectWatch(engine::Engine& engine, std::string path)
    : engine_(engine), path_(std::move(path)), parts_(SplitPath(path_)) {}

void ObjectWatch::Search() {
  ++searches_;
  searched_ = true;
  // The version and frame are noted even when nothing is found, so an empty result is reused as
  // well.
  version_ = engine_.componentsVersion();
  searchedAtFrame_ = engine_.time.frameCount;
  objects_.clear();
  if (path_.empty()) return;
  const std::vector<engine::Scene*> scenes = engine_.scenes.AllScenes();
  if (parts_.size() > 1) {
    // Cuts off the root's name and its slash: "A/B/C" leaves "B/C", which is looked up below each
    // root named "A".
    const std::string_view rest = std::string_view(path_).substr(parts_.front().size() + 1);
    for (engine::Scene* s : scenes)
      for (const auto& root : s->rootObjects())
        if (root->name == parts_.front() && !root->IsPendingDestroy())
          if (engine::GameObject* found = root->Find(rest)) objects_.emplace_back(found);
    return;
  }
  // Breadth first, as FindGameObject searches; a subtree being destroyed is skipped.
  std::vector<engine::GameObject*> level;
  for (engine::Scene* s : scenes)
    for (const auto& root : s->rootObjects()) level.push_back(root.get());
  while (!level.empty()) {
    std::vector<engine::GameObject*> next;
    for (engine::GameObject* o : level) {
      if (o->IsPendingDestroy()) continue;
      if (o->name == path_) objects_.emplace_back(o);
      for (const auto& c : o->children()) next.push_back(c.get());
    }
    level.swap(next);
  }
}

// Compares names from the last part upwards: for "A/B/C" the object must be C, its parent B and
// that one's parent A, none of them being destroyed.
bool ObjectWatch::StillNamedByPath(const engine::GameObject& object) const {
  const engine::GameObject* node = &object;
  for (std::size_t i = parts_.size(); i-- > 0;) {
    if (!node || node->IsPendingDestroy() || node->name != parts_[i]) return false;
    node = node->parent();
  }
  if (parts_.size() > 1) return node == nullptr;  // the first name is a root's
  // A single name may sit at any depth, so the remaining ancestors need no name check, but one
  // being destroyed takes the object with it.
  for (; node; node = node->parent())
    if (node->IsPendingDestroy()) return false;
  return true;
}

bool ObjectWatch::HasState(bool active) {
  // The frame limit catches changes that leave the version alone, such as another object being
  // renamed to match.
  bool stale = !searched_ || engine_.componentsVersion() != version_ ||
               engine_.time.frameCount >= searchedAtFrame_ + kRecheckFrames;
  for (std::size_t i = 0; !stale && i < objects_.size(); ++i) {
    const engine::GameObject* o = objects_[i].get();
    stale = !o || !StillNamedByPath(*o);
  }
  if (stale) Search();
  bool anyActive = false;
  for (const auto& ref : objects_)
    if (const engine::GameObject* o = ref.get(); o && o->activeInHierarchy()) anyActive = true;
  // With several matches, one active object makes the path active. Inactive needs at least one
  // match and none active, so a missing object is neither.
  return active ? anyActive : !objects_.empty() && !anyActive;
}

}  // namespace app
