#pragma once

#include "platform/core/component.h"
#include "platform/physics/near_statics.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <optional>

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce reads its vector: a force (mass-scaled) or an acceleration,
// both spread over the next step, or an impulse (mass-scaled) or a velocity
// change, taken whole at the next step.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about, in world axes. The values
// are the mobile engines' so scene data can carry them as numbers.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// A body the physics world moves each fixed step. A dynamic body moves by its
// velocity, slowed by drag, and is stopped by static solid colliders; a
// kinematic one moves only by MovePosition/MoveRotation and its velocity reads
// zero. Its position and rotation are its object's transform.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  glm::vec3 velocity{0.f};         // m/s, world space
  glm::vec3 angularVelocity{0.f};  // rad/s about the world axes
  // Each fixed step divides the velocity by (1 + drag * dt): 5 holds a body,
  // 0.25 lets it coast to a stop, 0.01 lets it roll on.
  float drag = 0.f;
  float angularDrag = 0.05f;
  float mass = 1.f;  // kg; read as at least 1e-7
  bool isKinematic = false;
  bool useGravity = false;  // the roads are flat: gravity is opt-in
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  glm::vec3 position() const;
  glm::quat rotation() const;

  // Where the body will be after the next fixed step (for a dynamic body, the
  // step then moves it on by its velocity from there).
  void MovePosition(const glm::vec3& target) { movePosition_ = target; }
  void MoveRotation(const glm::quat& target) { moveRotation_ = target; }
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Outward normal of the static face the last step stopped it at (zero when
  // it moved freely): what a vehicle slides along.
  const glm::vec3& contactNormal() const { return contactNormal_; }
  // The static collider of that face, or null: what it ran into.
  Collider* contactCollider() const { return contactCollider_.get(); }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  const char* KindName() const override { return "Rigidbody"; }

 private:
  friend class PhysicsWorld;
  // The colliders at and below its object find their body again.
  void RefreshColliders();
  glm::vec3 acceleration_{0.f};   // from Force and Acceleration, applied over the next step
  glm::vec3 velocityChange_{0.f}; // from Impulse and VelocityChange, applied whole
  bool pushed_ = false;           // any AddForce since the last step
  glm::vec3 contactNormal_{0.f};
  Ref<Collider> contactCollider_;
  std::optional<glm::vec3> movePosition_;
  std::optional<glm::quat> moveRotation_;
  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
  NearStatics nearSolids_;  // the static solids around its path
};

}  // namespace engine
