#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Engine*& CurrentSlot() {
  thread_local Engine* current = nullptr;
  return current;
}
}  // namespace

Engine* Engine::Current() { return CurrentSlot(); }

void Engine::MakeCurrent() {
  CurrentSlot() = this;
  Log::Current() = &log;
}

Engine::Engine(std::uint64_t seed) : random(seed), scenes(*this) {
  log.clock = [this] { return time.realtimeSinceStartup; };
  updates_.reserve(1024);
  MakeCurrent();
}

Engine::~Engine() {
  MakeCurrent();
  shuttingDown_ = true;
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Shutdown();
  scenes.UnloadAll();
  routines.DestroyAll();
  subsystems_.clear();
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  if (Log::Current() == &log) Log::Current() = nullptr;
}

// One frame, in this order:
//   1. subsystems' BeginFrame: service results are delivered between frames
//   2. time: real delta, clamped game delta scaled by the time scale
//   3. pending Start calls
//   4. fixed steps of 0.02 s of game time: FixedUpdate, then physics and triggers
//   5. pointer input to the UI
//   6. Update
//   7. routines whose frame, time or condition wait is over
//   8. LateUpdate
//   9. render
//  10. end-of-frame routines
//  11. scene loads and activation
//  12. deferred destroys
//  13. subsystems' EndFrame (prefs autosave)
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

  CompactUpdates();
  RunStarts();

  time.fixedAccumulator += time.deltaTime;
  int fixedSteps = 0;
  while (time.fixedAccumulator + 1e-9 >= time.fixedDeltaTime && fixedSteps < 16) {
    time.fixedAccumulator -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedStep = true;
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = updates_[i]; c && c->started_) c->FixedUpdate();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep();
    time.inFixedStep = false;
    ++fixedSteps;
  }
  if (fixedSteps == 16) time.fixedAccumulator = 0;

  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PointerPhase();

  {
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = updates_[i]; c && c->started_) c->Update();
  }
  routines.ResumeWaiting();
  {
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = updates_[i]; c && c->started_) c->LateUpdate();
  }
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();
  routines.ResumeEndOfFrame();
  scenes.ProcessLoads();
  ProcessDestroys();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndFrame();
}

void Engine::RunStarts() {
  if (pendingStarts_.empty()) return;
  startsRunning_.swap(pendingStarts_);
  for (auto& ref : startsRunning_) {
    Component* c = ref.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  startsRunning_.clear();
}

void Engine::RegisterUpdate(Component& c) {
  if (c.updateIndex_ >= 0) return;
  c.updateIndex_ = static_cast<std::int64_t>(updates_.size());
  updates_.push_back(&c);
  ++updateCount_;
}

void Engine::UnregisterUpdate(Component& c) {
  if (c.updateIndex_ < 0) return;
  updates_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
  c.updateIndex_ = -1;
  updatesHoles_ = true;
  --updateCount_;
}

void Engine::CompactUpdates() {
  if (!updatesHoles_) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < updates_.size(); ++r) {
    if (Component* c = updates_[r]) {
      c->updateIndex_ = static_cast<std::int64_t>(w);
      updates_[w++] = c;
    }
  }
  updates_.resize(w);
  updatesHoles_ = false;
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
    RegisterUpdate(c);
    c.OnEnable();
    if (!c.started_ && !c.startQueued_ && c.live_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    UnregisterUpdate(c);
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
  // Snapshot the children: a callback may reparent or create objects.
  std::vector<GameObject*> kids;
  kids.reserve(object.children_.size());
  for (auto& c : object.children_) kids.push_back(c.get());
  for (GameObject* k : kids) {
    bool stillChild = false;
    for (auto& c : object.children_) stillChild |= c.get() == k;
    if (stillChild) SyncSubtree(*k);
  }
}

void Engine::StopRoutinesIn(GameObject& object) {
  if (routines.Count() == 0) return;
  routines.StopAllOfObject(&object);
}

void Engine::OnObjectCreated(GameObject& object) {
  ++componentsVersion_;
  if (InBatch()) batchObjects_.emplace_back(&object);
}

void Engine::OnComponentAdded(Component& component) {
  ++componentsVersion_;
  if (InBatch()) {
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
    for (auto& t : timedDestroys_)
      if (t.object && time.time >= t.at) Destroy(t.object.get());
    std::erase_if(timedDestroys_, [this](const TimedDestroy& t) { return !t.object || time.time >= t.at; });
  }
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
  std::unique_ptr<GameObject> doomed = std::move(*it);
  owner->erase(it);
  doomed.reset();
}

void Engine::DestroyComponentNow(Component& component) {
  ++componentsVersion_;
  component.pendingDestroy_ = true;
  if (component.live_) {
    component.live_ = false;
    UnregisterUpdate(component);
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

namespace {
GameObject* FindByNameBreadthFirst(const std::vector<Scene*>& scenes, std::string_view name, bool wantActive) {
  std::vector<GameObject*> level;
  for (Scene* s : scenes)
    for (const auto& r : s->rootObjects()) level.push_back(r.get());
  while (!level.empty()) {
    std::vector<GameObject*> next;
    for (GameObject* o : level) {
      if (o->IsPendingDestroy()) continue;
      if (o->name == name && (!wantActive || o->activeInHierarchy())) return o;
      for (const auto& c : o->children()) next.push_back(c.get());
    }
    level.swap(next);
  }
  return nullptr;
}
}  // namespace

GameObject* Engine::FindGameObject(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  const std::vector<Scene*> all = scenes.AllScenes();
  if (path.find('/') != std::string_view::npos) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    GameObject* inactiveMatch = nullptr;
    for (Scene* s : all)
      for (const auto& r : s->rootObjects()) {
        if (r->name != rootName || r->IsPendingDestroy()) continue;
        if (GameObject* found = r->Find(path.substr(slash + 1))) {
          if (found->activeInHierarchy()) return found;
          if (!inactiveMatch) inactiveMatch = found;
        }
      }
    return includeInactive ? inactiveMatch : nullptr;
  }
  if (GameObject* o = FindByNameBreadthFirst(all, path, true)) return o;
  return includeInactive ? FindByNameBreadthFirst(all, path, false) : nullptr;
}

void Destroy(Object* object, double delay) {
  if (Engine* e = Engine::Current()) e->Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (Engine* e = Engine::Current()) e->scenes.DontDestroyOnLoad(object);
}

}  // namespace engine
