/*
 * Keeps a local position, rotation and scale for one GameObject and offers world-space views of
 * them. The local fields are public and may be written directly, because world values are computed
 * from them on each call.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale relative to the parent; world values are
// composed through the parent chain on demand.
class Transform {
 public:
  // Keeps a reference, so the owner must outlive the transform.
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  // Null for an object without a parent, whose local values are then also its world values.
  Transform* parent() const;

  glm::vec3 localPosition{0.f};
  // The identity rotation; w comes first.
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale{1.f};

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
  GameObject& owner_;
};

}  // namespace engine
