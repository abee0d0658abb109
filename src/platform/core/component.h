#pragma once

#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <concepts>
#include <cstdint>

namespace engine {

class Collider;
class GameObject;
class Transform;

// A behaviour attached to a game object. The engine calls the lifecycle:
// Awake once (the first time its object is active), OnEnable/OnDisable as it
// becomes active and enabled or stops being so, Start once before its first
// Update, then FixedUpdate, Update and LateUpdate each frame, OnDestroy last.
// The per-frame calls, as bits: a component is visited only by the loops
// whose call its type overrides.
enum FrameLoop : std::uint8_t {
  kFixedUpdateLoop = 1,
  kUpdateLoop = 2,
  kLateUpdateLoop = 4,
  kEveryFrameLoop = kFixedUpdateLoop | kUpdateLoop | kLateUpdateLoop,
};

class Component;

// The loops a component type T needs, worked out when it is compiled: a call
// T does not override still names Component's own (empty) one. A call T
// hides from us (a private override) counts as overridden.
template <class T>
constexpr std::uint8_t FrameLoopsOf() {
  using Empty = void (Component::*)();
  std::uint8_t loops = 0;
  if (!requires { { &T::FixedUpdate } -> std::same_as<Empty>; }) loops |= kFixedUpdateLoop;
  if (!requires { { &T::Update } -> std::same_as<Empty>; }) loops |= kUpdateLoop;
  if (!requires { { &T::LateUpdate } -> std::same_as<Empty>; }) loops |= kLateUpdateLoop;
  return loops;
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  // Not overridden, the first stay tells the physics to send no more.
  virtual void OnTriggerStay(Collider&) { handlesTriggerStay_ = false; }
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}

  // False once the default OnTriggerStay has run: the component has none of its own.
  bool handlesTriggerStay() const { return handlesTriggerStay_; }

  // A short kind name for the driver's tree view.
  virtual const char* KindName() const { return "Component"; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called, no OnDisable since
  bool startQueued_ = false;
  bool handlesTriggerStay_ = true;
  std::uint8_t frameLoops_ = kEveryFrameLoop;  // set from the type by AddComponent
  bool registered_ = false;                     // in the frame loops it needs
  std::uint32_t loopIndex_[3] = {0, 0, 0};      // its place in each of them
};

}  // namespace engine
