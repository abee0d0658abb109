/*
 * Works out world position, rotation and scale by walking up the parents on each read, and turns
 * world values into local ones when they are set. Change notices travel the other way, from a
 * transform down through its children to their watchers. An epoch stamp keeps repeated changes
 * from walking the same subtree again until a new epoch begins.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// The epoch changes are stamped with; 0 is never one, so a new transform
// counts as not yet stamped. Objects live on their engine's thread.
thread_local std::uint64_t changeEpoch = 1;

}  // namespace

Transform::Transform(GameObject& owner)
    : localPosition(*this, glm::vec3(0.f)),
      localRotation(*this, glm::quat(1.f, 0.f, 0.f, 0.f)),
      localScale(*this, glm::vec3(1.f)),
      owner_(owner) {}

void Transform::BeginChangeEpoch() { ++changeEpoch; }

void Transform::Changed() { Stamp(owner_, false); }

void Transform::ParentChanged() {
  BeginChangeEpoch();
  Stamp(owner_, true);
}

void Transform::Stamp(GameObject& object, bool reparented) {
  Transform& t = object.transform();
  // With the epoch at 5, the first change stamps 5 and visits the children; a second one stops
  // here. A reparent passes regardless, since watchers must hear of it even after an ordinary
  // change.
  if (t.stamp_ == changeEpoch && !reparented) return;
  t.stamp_ = changeEpoch;
  for (TransformWatcher* w = t.watchers_; w; w = w->nextWatcher_) w->OnTransformChanged(reparented);
  for (const auto& child : object.children()) Stamp(*child, reparented);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
    if (w == &watcher) return;
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
  // Without a new epoch, a transform already stamped would skip its next change and the new
  // watcher would miss it.
  BeginChangeEpoch();
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  // Walking the links rather than the nodes lets the head be unhooked like any other entry; an
  // unknown watcher changes nothing.
  for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition.value();
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation.value();
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left; swapping the
  // factors gives another rotation.
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

// Scales multiply per axis and ignore rotation, so the skew of a rotated child under an unevenly
// scaled parent is not represented.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale.value();
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = glm::quat(glm::radians(degrees)); }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat q(glm::radians(eulerDegrees));
  if (worldSpace)
    SetRotation(q * rotation());
  else
    localRotation = localRotation * q;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction to normalize, so the rotation
  // stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return rotation() * (lossyScale() * local) + position();
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const glm::vec3 s = lossyScale();
  const glm::vec3 unrotated = glm::inverse(rotation()) * (world - position());
  // Undoes TransformPoint in reverse order: with scale 2 at x = 10 and no rotation, local 3 maps
  // to 16, and back through 6 to 3. An axis scaled to 0 yields 0 instead of a division by zero.
  return {s.x != 0 ? unrotated.x / s.x : 0.f, s.y != 0 ? unrotated.y / s.y : 0.f, s.z != 0 ? unrotated.z / s.z : 0.f};
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), position()) * glm::mat4_cast(rotation());
  return glm::scale(m, lossyScale());
}

}  // namespace engine
