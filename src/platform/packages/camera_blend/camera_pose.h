#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What a virtual camera asks the real camera to show.
struct CameraPose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;  // vertical, degrees
};

// weight 0 is `from`, 1 is `to`; the rotation takes the short way round.
inline CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight) {
  return {glm::mix(from.position, to.position, weight), glm::slerp(from.rotation, to.rotation, weight),
          from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight};
}

}  // namespace engine
