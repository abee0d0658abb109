#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light the window's renderer draws with; it shines along its object's
// forward axis (directional and spot) or from its position (point and spot).
class Light : public Component {
 public:
  const char* KindName() const override { return "Light"; }

  LightType type = LightType::Directional;
  glm::vec4 color{1.f};
  float intensity = 1.f;
  float range = 10.f;       // point and spot
  float spotAngle = 30.f;   // degrees, spot
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.f;
};

}  // namespace engine
