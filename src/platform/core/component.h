#pragma once

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// A behaviour attached to a game object. The engine calls the lifecycle:
// Awake once (the first time its object is active), OnEnable/OnDisable as it
// becomes active and enabled or stops being so, Start once before its first
// Update, then FixedUpdate, Update and LateUpdate each frame, OnDestroy last.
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
  std::int64_t updateIndex_ = -1;
};

}  // namespace engine
