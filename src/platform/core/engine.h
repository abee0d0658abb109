#pragma once

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// How an engine steps; the defaults are the game's.
struct EngineSettings {
  double fixedDeltaTime = kDefaultFixedDeltaTime;
  int maximumFixedStepsPerFrame = kDefaultMaximumFixedStepsPerFrame;
  double maximumDeltaTime = kDefaultMaximumDeltaTime;
};

// Owns the scenes, the clocks, the routines and the subsystems, and runs the
// frames. One engine is current per thread; static helpers (Time, Random, Log,
// Destroy, FindObjectOfType) act on it.
class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1, const EngineSettings& settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  void MakeCurrent();

  // Runs one frame of realDelta seconds of real time.
  void Step(double realDelta);
  // A value that is not a positive finite number is refused with an error
  // and the current one kept.
  void ApplySettings(const EngineSettings& settings);

  TimeState time;
  Random random;
  Log log;
  RoutineScheduler routines;
  SceneManager scenes;

  template <class T, class... A>
  T& AddSubsystem(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    subsystems_.push_back(std::move(owned));
    return ref;
  }
  // The first subsystem that is a T. A type found once is remembered, so the
  // lookups made every frame compare a key instead of casting.
  template <class T>
  T* GetSubsystem() const {
    const void* key = &kSubsystemKey<T>;
    for (const FoundSubsystem& f : foundSubsystems_)
      if (f.key == key) return static_cast<T*>(f.subsystem);
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        foundSubsystems_.push_back({key, t});
        return t;
      }
    return nullptr;
  }

  // Deferred: the object goes at the end of this frame, or after delay seconds of game time.
  void Destroy(Object* object, double delay = 0.0);
  // At once, with OnDisable and OnDestroy; for scene unloads and shutdown.
  void DestroyImmediate(Object* object);

  // Quitting as a player would: OnApplicationQuit to every component.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Scenes built while a batch is open wake only when the batch closes, so a
  // builder can set every field before Awake runs.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }
  Scene* buildTarget = nullptr;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (std::size_t i = 0; i < scenes.SearchedSceneCount(); ++i)
      for (const auto& root : scenes.SearchedScene(i)->rootObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (std::size_t i = 0; i < scenes.SearchedSceneCount(); ++i)
      for (const auto& root : scenes.SearchedScene(i)->rootObjects())
        root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // By name (first active match, breadth first, then inactive) or slash path from a root.
  GameObject* FindGameObject(std::string_view path, bool includeInactive = true) const;

  // Called by objects and components as their state changes.
  void OnObjectCreated(GameObject& object);
  void OnComponentAdded(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);

  std::size_t LiveComponentCount() const { return liveCount_; }
  // Moves on whenever a component is added or destroyed (objects included),
  // so a search over the scenes can keep its answer while it stands still.
  std::uint64_t componentsVersion() const { return componentsVersion_; }

 private:
  void SyncObject(GameObject& object, bool active);
  void SyncSubtree(GameObject& object);
  void SyncComponent(Component& component, bool objectActive);
  void RegisterLoops(Component& c);
  void UnregisterLoops(Component& c);
  void CompactLoops();
  void RunLoop(int loop);
  void RunStarts();
  void ProcessDestroys();
  void DestroyGameObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void StopRoutinesIn(GameObject& object);

  template <class T>
  static constexpr char kSubsystemKey = 0;  // its address stands for T
  struct FoundSubsystem {
    const void* key;
    void* subsystem;  // a T*
  };
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  mutable std::vector<FoundSubsystem> foundSubsystems_;
  // FixedUpdate, Update and LateUpdate lists, each in the order its members
  // went live; a member that stops being live leaves a hole until the next frame.
  std::vector<Component*> loops_[3];
  bool loopHoles_ = false;
  std::size_t liveCount_ = 0;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startsRunning_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroyRunning_;
  struct TimedDestroy {
    Ref<Object> object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<GameObject>> batchObjects_;
  int batchDepth_ = 0;
  std::uint64_t componentsVersion_ = 0;
  std::vector<GameObject*> subtreeKids_;  // SyncSubtree's snapshots of children
  // Breadth-first search rows, kept for their storage.
  mutable std::vector<GameObject*> searchRow_;
  mutable std::vector<GameObject*> searchNextRow_;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
};

// Shorthands on the current engine.
void Destroy(Object* object, double delay = 0.0);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  Engine* e = Engine::Current();
  return e ? e->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

// Opens a batch for its lifetime (see Engine::BeginBatch).
class BuildBatch {
 public:
  BuildBatch() {
    if (Engine* e = Engine::Current()) e->BeginBatch();
  }
  ~BuildBatch() {
    if (Engine* e = Engine::Current()) e->EndBatch();
  }
  BuildBatch(const BuildBatch&) = delete;
  BuildBatch& operator=(const BuildBatch&) = delete;
};

}  // namespace engine
