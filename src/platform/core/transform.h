#pragma once

#include "platform/core/observed_field.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class GameObject;
class Transform;

// Told when the world pose of the transform it watches may have changed: its
// own local values, an ancestor's, or its place in the hierarchy.
class TransformWatcher {
 public:
  // reparented: the transform or an ancestor moved to another parent.
  virtual void OnTransformChanged(bool reparented) = 0;

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale relative to the parent; world values are
// composed through the parent chain on demand.
//
// Changes are announced: writing a local value (whole, see ObservedValue), a
// setter, or a new parent stamps this transform and every descendant with
// the current change epoch and tells their watchers. A transform already
// stamped in this epoch was announced with its whole subtree, so the walk
// stops there; whatever drains the announcements (the physics step) starts
// a new epoch first, and so do a new watcher and a new parent, so nothing
// added since a stamp can be skipped.
class Transform {
 private:
  void Changed();

 public:
  explicit Transform(GameObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  // Null for an object without a parent, whose local values are then also its world values.
  Transform* parent() const;

  ObservedValue<glm::vec3, Transform, &Transform::Changed> localPosition;
  ObservedValue<glm::quat, Transform, &Transform::Changed> localRotation;
  ObservedValue<glm::vec3, Transform, &Transform::Changed> localScale;

  // Moves on whenever the world pose may have changed (see above).
  std::uint64_t changeStamp() const { return stamp_; }
  // Watchers are told of every change from now on; a watcher removes itself
  // before it goes.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);
  // Called by GameObject once this transform has a new parent.
  void ParentChanged();
  // Starts a new change epoch: call before reading what was announced.
  static void BeginChangeEpoch();

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  // Degrees, as level designers write them.
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // +Z is forward, +X right and +Y up.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Moves along the object's own axes unless worldSpace is set.
  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // Applies rotation only, so scale and position leave the result's length unchanged.
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::mat4 localToWorldMatrix() const;

 private:
  static void Stamp(GameObject& object, bool reparented);

  GameObject& owner_;
  std::uint64_t stamp_ = 0;
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace engine
