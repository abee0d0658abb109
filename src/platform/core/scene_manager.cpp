/*
 * Turns load requests into queue entries and carries them out in ProcessLoads, immediate loads
 * first and then asynchronous ones in start order. Both paths end in DoLoad, which tears down the
 * old scenes for a Single load, runs the registered builder and then raises the signals. Loaded
 * scenes are owned by loaded_, and active_ is a plain pointer to one of them, so it has to be
 * updated whenever a scene leaves that list. Objects that must outlive a Single load are moved to
 * the persistent scene, which is kept outside the list.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>

namespace engine {

namespace {
// "#3": a build index as messages name it. Appended, not prefixed: g++ 12 at
// -O3 warns falsely about `"#" + std::to_string(n)`.
std::string IndexLabel(int buildIndex) {
  std::string label = "#";
  label += std::to_string(buildIndex);
  return label;
}
}  // namespace

// The persistent scene takes handle 0 and build index -1; loaded scenes count their handles from
// 1, so the two cannot clash.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, 0)) {}

SceneManager::~SceneManager() = default;

int SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  builders_.emplace_back(std::move(name), std::move(builder));
  return static_cast<int>(builders_.size()) - 1;
}

// With duplicate names the earliest registration wins; later ones can be reached by index only.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < builders_.size(); ++i)
    if (builders_[i].first == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::NameOfBuildIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(builders_.size())) return {};
  return builders_[static_cast<std::size_t>(index)].first;
}

// Also catches the -1 that BuildIndexOf gives for an unknown name, so the callers that look up by
// name need no test of their own.
bool SceneManager::CheckIndex(int index, std::string_view what) const {
  if (index >= 0 && index < static_cast<int>(builders_.size())) return true;
  Log::Error("Scene '" + std::string(what) + "' couldn't be loaded because it is not in the build list");
  return false;
}

// True means the request was queued; the scene does not exist until ProcessLoads runs.
bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  const int index = BuildIndexOf(name);
  if (!CheckIndex(index, name)) return false;
  pending_.push_back({index, mode});
  return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex, IndexLabel(buildIndex))) return false;
  pending_.push_back({buildIndex, mode});
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const int index = BuildIndexOf(name);
  if (!CheckIndex(index, name)) return nullptr;
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex, IndexLabel(buildIndex))) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = NameOfBuildIndex(buildIndex);
  op->buildIndex_ = buildIndex;
  op->additive_ = mode == LoadSceneMode::Additive;
  // The queue and the caller share the operation. ProcessLoads reads the share count to tell
  // whether a caller still holds it.
  async_.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  if (!pending_.empty()) {
    std::vector<PendingLoad> loads;
    // Swapped out first, so a load requested by a builder or listener during DoLoad joins a fresh
    // queue for the next call and does not disturb this loop.
    loads.swap(pending_);
    for (const PendingLoad& l : loads) DoLoad(l.buildIndex, l.mode);
  }
  if (async_.empty()) return;
  // A held operation nobody holds any more (its loader was destroyed with its
  // scene) can never be let through; left queued it would block every later one.
  std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) {
    // A count of 1 means that only the queue is left holding the operation. One that may activate
    // is kept regardless, since it needs nobody to release it.
    if (op->allowSceneActivation || op.use_count() > 1) return false;
    Log::Warning("SceneManager: dropped the held load of '" + op->sceneName() + "', whose loader is gone");
    return true;
  });
  if (async_.empty()) return;
  // Operations load side by side; they activate in the order they were started.
  const float step = 0.9f / static_cast<float>(std::max(1, loadFrames));
  // With loadFrames at 5 the step is 0.18, so progress goes 0.18, 0.36, 0.54, 0.72, 0.9. It stays
  // at 0.9 until the scene is really built.
  for (auto& op : async_) op->progress = std::min(0.9f, op->progress + step);
  while (!async_.empty()) {
    std::shared_ptr<AsyncOperation> front = async_.front();
    // The small tolerance absorbs float rounding in the repeated additions, which could otherwise
    // cost an extra frame. A front operation that is not ready or is held stops the loop, which
    // keeps activation in start order.
    if (front->progress < 0.9f - 1e-6f || !front->allowSceneActivation) break;
    // Removed before DoLoad, while the local pointer keeps it alive, so callbacks see a queue
    // without it. An operation they start has progress 0 and ends the loop when it reaches the
    // front.
    async_.pop_front();
    DoLoad(front->buildIndex_, front->additive_ ? LoadSceneMode::Additive : LoadSceneMode::Single);
    // Set before the completed listeners run, so they see a finished operation. Listeners of
    // sceneLoaded run earlier, inside DoLoad, and still see it unfinished.
    front->progress = 1.f;
    front->isDone = true;
    front->completed.Invoke();
  }
}

void SceneManager::DestroyScene(Scene& scene) {
  // Cleared first, so code that runs during the destruction already sees the scene as not loaded.
  scene.loaded_ = false;
  // Roots in reverse, so later objects (which may depend on earlier ones) go first.
  while (!scene.roots_.empty()) engine_.DestroyImmediate(scene.roots_.back().get());
}

void SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
  const auto& [name, builder] = builders_[static_cast<std::size_t>(buildIndex)];
  if (mode == LoadSceneMode::Single) {
    std::vector<std::unique_ptr<Scene>> old;
    // The old scenes leave loaded_ before any object is destroyed, so lookups made during teardown
    // cannot find them. Each stays allocated through its sceneUnloaded call.
    old.swap(loaded_);
    Scene* previous = active_;
    active_ = nullptr;
    for (auto& s : old) {
      DestroyScene(*s);
      sceneUnloaded.Invoke(*s);
    }
    (void)previous;
  }
  // A reload of the same build index gets a new handle, so handles tell two instances of one scene
  // apart.
  loaded_.push_back(std::make_unique<Scene>(name, buildIndex, nextHandle_++));
  Scene& scene = *loaded_.back();
  Scene* previousActive = active_;
  // An additive load leaves the active scene alone unless there is none.
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;

  // The former target is put back afterwards instead of null, so a value set by an outer caller
  // survives.
  Scene* previousTarget = engine_.buildTarget;
  engine_.buildTarget = &scene;
  engine_.BeginBatch();
  // An empty builder is accepted and gives a scene without objects.
  if (builder) builder(scene);
  engine_.buildTarget = previousTarget;
  engine_.EndBatch();  // Awake and OnEnable for the whole scene, after it is built

  if (active_ != previousActive) activeSceneChanged.Invoke(previousActive, active_);
  sceneLoaded.Invoke(scene, mode);
}

// Works at once instead of through the queue, and takes the first loaded scene of that name if
// several match.
bool SceneManager::UnloadScene(std::string_view name) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->name() == name; });
  if (it == loaded_.end()) return false;
  // Ownership moves to a local, so the scene is out of every lookup during destruction yet still
  // valid for the comparison and the signal below.
  std::unique_ptr<Scene> doomed = std::move(*it);
  loaded_.erase(it);
  DestroyScene(*doomed);
  // The longest-loaded remaining scene takes over, or null when none is left.
  if (active_ == doomed.get()) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  sceneUnloaded.Invoke(*doomed);
  return true;
}

// Only a scene in loaded_ is accepted, so null and the persistent scene give false. Choosing the
// scene that is already active succeeds without a signal.
bool SceneManager::SetActiveScene(Scene* scene) {
  for (auto& s : loaded_)
    if (s.get() == scene) {
      Scene* previous = active_;
      active_ = scene;
      if (previous != scene) activeSceneChanged.Invoke(previous, scene);
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  out.reserve(loaded_.size());
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> out = LoadedScenes();
  out.push_back(persistent_.get());
  return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Scenes own only root objects, so a child can be kept only by moving its whole tree.
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  if (root != object) Log::Warning("DontDestroyOnLoad: '" + object->name + "' is not a root; keeping its root '" + root->name + "'");
  Scene* from = root->scene();
  if (!from || from == persistent_.get()) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  // The pointer is taken out before the erase; erasing the entry while it still owned the object
  // would destroy it.
  std::unique_ptr<GameObject> moved = std::move(*it);
  from->roots_.erase(it);
  moved->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(moved));
}

void SceneManager::UnloadAll() {
  // Queued loads are dropped first, then the scenes go from newest to oldest.
  pending_.clear();
  async_.clear();
  while (!loaded_.empty()) {
    std::unique_ptr<Scene> s = std::move(loaded_.back());
    loaded_.pop_back();
    DestroyScene(*s);
  }
  active_ = nullptr;
  DestroyScene(*persistent_);
  // DestroyScene cleared the flag, but the persistent scene object itself remains and can take
  // objects again.
  persistent_->loaded_ = true;
}

}  // namespace engine
