#pragma once

// Rotations as the menus' cameras write them: Euler angles in degrees, yaw
// about the world up axis applied last, roll about the forward axis first.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::orbit_math {

inline glm::quat Euler(float pitch, float yaw, float roll) {
  const glm::quat y = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
  const glm::quat x = glm::angleAxis(glm::radians(pitch), glm::vec3(1.f, 0.f, 0.f));
  const glm::quat z = glm::angleAxis(glm::radians(roll), glm::vec3(0.f, 0.f, 1.f));
  return y * x * z;
}

inline float Clamp01(float v) { return glm::clamp(v, 0.f, 1.f); }

// Steps from `from` towards `to` by the factor t (clamped to 0..1).
inline glm::quat Toward(const glm::quat& from, const glm::quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

}  // namespace game::orbit_math
