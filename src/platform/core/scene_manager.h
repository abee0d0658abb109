#pragma once

#include "platform/core/async_operation.h"
#include "platform/core/scene.h"
#include "platform/core/signal.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name and build index. A scene is made by its builder when loaded.
// Loads are carried out in the frame's scene phase, never in the middle of an
// update; a load started asynchronously takes a few frames.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Appends a scene to the build order; its index is its position.
  int RegisterScene(std::string name, SceneBuilder builder);
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown
  std::string NameOfBuildIndex(int index) const;
  int sceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }

  // False (and an error in the log) for a scene that is not registered.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  bool UnloadScene(std::string_view name);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  // Loaded scenes in load order; the persistent scene is not among them.
  std::vector<Scene*> LoadedScenes() const;
  // Loaded scenes followed by the persistent scene, for searches.
  std::vector<Scene*> AllScenes() const;
  // The same scenes by index, for searches that must not copy a list.
  std::size_t SearchedSceneCount() const { return loaded_.size() + 1; }
  Scene* SearchedScene(std::size_t i) const { return i < loaded_.size() ? loaded_[i].get() : persistent_.get(); }
  Scene& PersistentScene() { return *persistent_; }

  void DontDestroyOnLoad(GameObject* object);

  // Scene phase of the frame: immediate loads, then asynchronous progress.
  void ProcessLoads();
  bool HasPendingLoads() const { return !pending_.empty() || !async_.empty(); }
  // Frames an asynchronous load takes to reach 0.9.
  int loadFrames = 5;

  Signal<Scene&, LoadSceneMode> sceneLoaded;
  Signal<Scene&> sceneUnloaded;
  Signal<Scene*, Scene*> activeSceneChanged;

  // Destroys every scene (engine shutdown).
  void UnloadAll();

 private:
  struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
  };
  void DoLoad(int buildIndex, LoadSceneMode mode);
  void DestroyScene(Scene& scene);
  bool CheckIndex(int index, std::string_view what) const;

  Engine& engine_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<PendingLoad> pending_;
  std::deque<std::shared_ptr<AsyncOperation>> async_;
  int nextHandle_ = 1;
};

}  // namespace engine
