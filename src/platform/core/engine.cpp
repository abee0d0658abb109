#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Positions in loops_, one per FrameLoop bit.
constexpr int kFixedUpdateList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateUpdateList = 2;
constexpr int kLists = 3;

// One slot per thread, so engines on different threads do not replace each other.
Engine*& CurrentSlot() {
  thread_local Engine* current = nullptr;
  return current;
}
}  // namespace

Engine* Engine::Current() { return CurrentSlot(); }

// Engine and log are switched together, so messages logged through Log::Current() go to the engine
// that is running.
void Engine::MakeCurrent() {
  CurrentSlot() = this;
  Log::Current() = &log;
}

Engine::Engine(std::uint64_t seed, const EngineSettings& settings) : random(seed), routines(time), scenes(*this) {
  log.clock = [this] { return time.realtimeSinceStartup; };
  for (auto& loop : loops_) loop.reserve(1024);
  subtreeKids_.reserve(1024);
  MakeCurrent();
  ApplySettings(settings);
}

void Engine::ApplySettings(const EngineSettings& settings) {
  const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (positive(settings.fixedDeltaTime))
    time.fixedDeltaTime = settings.fixedDeltaTime;
  else
    Log::Error("engine settings: fixedDeltaTime must be a positive number of seconds; kept " +
               std::to_string(time.fixedDeltaTime));
  if (settings.maximumFixedStepsPerFrame > 0)
    time.maximumFixedStepsPerFrame = settings.maximumFixedStepsPerFrame;
  else
    Log::Error("engine settings: maximumFixedStepsPerFrame must be at least 1; kept " +
               std::to_string(time.maximumFixedStepsPerFrame));
  if (positive(settings.maximumDeltaTime))
    time.maximumDeltaTime = settings.maximumDeltaTime;
  else
    Log::Error("engine settings: maximumDeltaTime must be a positive number of seconds; kept " +
               std::to_string(time.maximumDeltaTime));
}

Engine::~Engine() {
  MakeCurrent();
  shuttingDown_ = true;
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Shutdown();
  scenes.UnloadAll();
  routines.DestroyAll();
  foundSubsystems_.clear();
  subsystems_.clear();
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  if (Log::Current() == &log) Log::Current() = nullptr;
}

// One frame, in this order:
//   1. subsystems' BeginFrame: service results are delivered between frames
//   2. time: real delta, clamped game delta scaled by the time scale
//   3. pending Start calls
//   4. fixed steps of fixedDeltaTime of game time (at most
//      maximumFixedStepsPerFrame): FixedUpdate, then physics and triggers
//   5. pointer input to the UI
//   6. Update
//   7. routines whose frame, time or condition wait is over
//   8. LateUpdate
//   9. render
//  10. end-of-frame routines
//  11. scene loads and activation
//  12. deferred destroys
//  13. subsystems' EndFrame (prefs autosave)
// FixedUpdate, Update and LateUpdate visit only the components that override
// them, in the order they went live, and only those whose Start has run; one
// that goes live during a pass waits for the next pass, one that stops being
// live or is destroyed during a pass is skipped.
// A routine started in Start runs at once up to its first wait, in phase 3.
// A wait armed there counts from that frame (F): NextFrame and
// WaitForFrames(n) resume in phase 7 of frame F + n, WaitForSeconds(s) in
// phase 7 of the first later frame whose game time is s past frame F's, and
// EndOfFrame in phase 10 of frame F itself. Every other wait lasts at least
// one frame.
void Engine::Step(double realDelta) {
  MakeCurrent();
  if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->BeginFrame();

  time.frameCount += 1;
  time.realtimeSinceStartup += realDelta;
  time.unscaledDeltaTime = std::min(realDelta, time.maximumDeltaTime);
  time.unscaledTime += time.unscaledDeltaTime;
  time.deltaTime = time.unscaledDeltaTime * time.timeScale;
  time.time += time.deltaTime;

  CompactLoops();
  RunStarts();

  time.fixedAccumulator += time.deltaTime;
  int fixedSteps = 0;
  while (time.fixedAccumulator + 1e-9 >= time.fixedDeltaTime && fixedSteps < time.maximumFixedStepsPerFrame) {
    time.fixedAccumulator -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedStep = true;
    RunLoop(kFixedUpdateList);
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep();
    time.inFixedStep = false;
    ++fixedSteps;
  }
  if (fixedSteps == time.maximumFixedStepsPerFrame) time.fixedAccumulator = 0;

  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PointerPhase();

  RunLoop(kUpdateList);
  routines.ResumeWaiting();
  RunLoop(kLateUpdateList);
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();
  routines.ResumeEndOfFrame();
  scenes.ProcessLoads();
  ProcessDestroys();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndFrame();
}

// Index loop over the length at the start: members added during the pass
// wait for the next one, and a member that leaves becomes a null hole.
void Engine::RunLoop(int loop) {
  std::vector<Component*>& list = loops_[loop];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    if (loop == kFixedUpdateList)
      c->FixedUpdate();
    else if (loop == kUpdateList)
      c->Update();
    else
      c->LateUpdate();
  }
}

void Engine::RunStarts() {
  if (pendingStarts_.empty()) return;
  // Swapped out first, so a Start that activates other components queues them for the next call
  // instead of changing the list being walked.
  startsRunning_.swap(pendingStarts_);
  for (auto& ref : startsRunning_) {
    Component* c = ref.get();
    if (!c) continue;
    c->startQueued_ = false;
    // A component switched off before its turn is skipped. Its queue flag is already cleared, so
    // going live again queues it anew.
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  startsRunning_.clear();
}

void Engine::RegisterLoops(Component& c) {
  if (c.registered_) return;
  c.registered_ = true;
  ++liveCount_;
  for (int loop = 0; loop < kLists; ++loop) {
    if (!(c.frameLoops_ & (1u << loop))) continue;
    c.loopIndex_[loop] = static_cast<std::uint32_t>(loops_[loop].size());
    loops_[loop].push_back(&c);
  }
}

void Engine::UnregisterLoops(Component& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  --liveCount_;
  for (int loop = 0; loop < kLists; ++loop) {
    if (!(c.frameLoops_ & (1u << loop))) continue;
    loops_[loop][c.loopIndex_[loop]] = nullptr;
    loopHoles_ = true;
  }
}

void Engine::CompactLoops() {
  if (!loopHoles_) return;
  for (int loop = 0; loop < kLists; ++loop) {
    std::vector<Component*>& list = loops_[loop];
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
      if (Component* c = list[r]) {
        c->loopIndex_[loop] = static_cast<std::uint32_t>(w);
        list[w++] = c;
      }
    }
    list.resize(w);
  }
  loopHoles_ = false;
}

void Engine::SyncComponent(Component& c, bool objectActive) {
  if (objectActive && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    objectActive = c.gameObject_->activeInHierarchy() && c.IsAlive();
  }
  const bool shouldLive = objectActive && c.enabled_ && c.awoken_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    RegisterLoops(c);
    c.OnEnable();
    if (!c.started_ && !c.startQueued_ && c.live_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    UnregisterLoops(c);
    c.OnDisable();
  }
}

void Engine::SyncObject(GameObject& object, bool active) {
  // Index loop: a lifecycle call may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) SyncComponent(*object.components_[i], active);
}

void Engine::SyncSubtree(GameObject& object) {
  const bool active = object.activeInHierarchy();
  SyncObject(object, active);
  if (!active) StopRoutinesIn(object);
  // Snapshot the children: a callback may reparent or create objects. The
  // snapshots of nested calls stack up in one list, each call trimming its own.
  const std::size_t first = subtreeKids_.size();
  for (auto& c : object.children_) subtreeKids_.push_back(c.get());
  const std::size_t end = subtreeKids_.size();
  for (std::size_t i = first; i < end; ++i) {
    GameObject* k = subtreeKids_[i];
    bool stillChild = false;
    for (auto& c : object.children_) stillChild |= c.get() == k;
    if (stillChild) SyncSubtree(*k);
  }
  subtreeKids_.resize(first);
}

void Engine::StopRoutinesIn(GameObject& object) {
  if (routines.Count() == 0) return;
  routines.StopAllOfObject(&object);
}

void Engine::OnObjectCreated(GameObject& object) {
  if (InBatch()) batchObjects_.emplace_back(&object);
}

void Engine::OnComponentAdded(Component& component) {
  ++componentsVersion_;
  if (InBatch()) {
    // The whole object is queued; EndBatch syncs its subtree, which includes this component.
    batchObjects_.emplace_back(&component.gameObject());
    return;
  }
  SyncComponent(component, component.gameObject().activeInHierarchy());
}

void Engine::OnActiveChanged(GameObject& object) {
  if (InBatch()) {
    batchObjects_.emplace_back(&object);
    return;
  }
  SyncSubtree(object);
}

void Engine::OnEnabledChanged(Component& component) {
  if (InBatch()) {
    batchObjects_.emplace_back(&component.gameObject());
    return;
  }
  SyncComponent(component, component.gameObject().activeInHierarchy());
}

// Nested batches count down and the outermost one does the work. The list is swapped out first, so
// callbacks may open a new batch, and objects that died meanwhile are skipped.
void Engine::EndBatch() {
  if (batchDepth_ <= 0) return;
  if (--batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> objects;
  objects.swap(batchObjects_);
  for (auto& ref : objects)
    if (GameObject* o = ref.get()) SyncSubtree(*o);
}

void Engine::Destroy(Object* object, double delay) {
  if (!object || !object->IsAlive()) return;
  // A delayed request does not mark the object, so a later call without delay still takes effect
  // sooner. The delay runs in game time and stands still at time scale 0.
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Object>(object), time.time + delay});
    return;
  }
  if (object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::ProcessDestroys() {
  if (!timedDestroys_.empty()) {
    // Due entries move to destroyQueue_ through Destroy and are then erased by the same time test,
    // so the loop below frees them in this same pass.
    for (auto& t : timedDestroys_)
      if (t.object && time.time >= t.at) Destroy(t.object.get());
    std::erase_if(timedDestroys_, [this](const TimedDestroy& t) { return !t.object || time.time >= t.at; });
  }
  // Repeats until the queue stays empty, so objects destroyed from within OnDisable or OnDestroy
  // also go this frame. A child already freed with its parent gives a null reference.
  while (!destroyQueue_.empty()) {
    destroyRunning_.swap(destroyQueue_);
    for (auto& ref : destroyRunning_)
      if (Object* o = ref.get()) DestroyImmediate(o);
    destroyRunning_.clear();
  }
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyGameObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(*c);
}

// Children come before their parent. A component that never had Awake gets no OnDestroy.
void Engine::CallOnDestroy(GameObject& object) {
  for (auto& child : object.children_) CallOnDestroy(*child);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) c.OnDestroy();
  }
}

void Engine::DestroyGameObjectNow(GameObject& object) {
  ++componentsVersion_;
  object.pendingDestroy_ = true;
  // Deactivate the subtree first so every live component gets OnDisable.
  const bool wasActive = object.activeSelf_;
  object.activeSelf_ = false;
  SyncSubtree(object);
  // Put back before CallOnDestroy, so OnDestroy code sees the object's own switch as it was.
  object.activeSelf_ = wasActive;
  CallOnDestroy(object);

  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (object.parent_)
    owner = &object.parent_->children_;
  else if (Scene* s = object.scene())
    owner = &s->roots_;
  if (!owner) return;
  auto it = std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &object; });
  if (it == owner->end()) return;
  // Taken out of the owner's list before it is freed, so destructors do not run in the middle of
  // the erase.
  std::unique_ptr<GameObject> doomed = std::move(*it);
  owner->erase(it);
  doomed.reset();
}

void Engine::DestroyComponentNow(Component& component) {
  ++componentsVersion_;
  component.pendingDestroy_ = true;
  if (component.live_) {
    component.live_ = false;
    UnregisterLoops(component);
    component.OnDisable();
  }
  routines.StopAllOf(&component);
  if (component.awoken_) component.OnDestroy();
  auto& list = component.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  std::unique_ptr<Component> doomed = std::move(*it);
  list.erase(it);
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once.
  quitRequested_ = true;
  for (Component* c : FindObjectsOfType<Component>(true))
    if (c->awoken_) c->OnApplicationQuit();
}

void Engine::SendApplicationPause(bool paused) {
  for (Component* c : FindObjectsOfType<Component>(false)) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  for (Component* c : FindObjectsOfType<Component>(false)) c->OnApplicationFocus(focused);
}

GameObject* Engine::FindGameObject(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  if (path.find('/') != std::string_view::npos) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    GameObject* inactiveMatch = nullptr;
    for (std::size_t i = 0; i < scenes.SearchedSceneCount(); ++i)
      for (const auto& r : scenes.SearchedScene(i)->rootObjects()) {
        if (r->name != rootName || r->IsPendingDestroy()) continue;
        if (GameObject* found = r->Find(path.substr(slash + 1))) {
          if (found->activeInHierarchy()) return found;
          if (!inactiveMatch) inactiveMatch = found;
        }
      }
    return includeInactive ? inactiveMatch : nullptr;
  }
  // One breadth-first walk: the first active match wins; failing one, the
  // first match of all.
  GameObject* firstMatch = nullptr;
  searchRow_.clear();
  for (std::size_t i = 0; i < scenes.SearchedSceneCount(); ++i)
    for (const auto& r : scenes.SearchedScene(i)->rootObjects()) searchRow_.push_back(r.get());
  while (!searchRow_.empty()) {
    searchNextRow_.clear();
    for (GameObject* o : searchRow_) {
      if (o->IsPendingDestroy()) continue;
      if (o->name == path) {
        if (o->activeInHierarchy()) return o;
        if (!firstMatch) firstMatch = o;
      }
      for (const auto& c : o->children()) searchNextRow_.push_back(c.get());
    }
    searchRow_.swap(searchNextRow_);
  }
  return includeInactive ? firstMatch : nullptr;
}

// Without a current engine on this thread the request is dropped.
void Destroy(Object* object, double delay) {
  if (Engine* e = Engine::Current()) e->Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (Engine* e = Engine::Current()) e->scenes.DontDestroyOnLoad(object);
}

}  // namespace engine
