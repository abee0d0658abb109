#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Sky, ambient light and fog of the scene being played. One per engine (held
// by its MediaContext), so two engines in one process never share a sky.
// The window's renderer reads it every frame; headless it is only state.
struct RenderSettings {
  // Name of the sky's material, for the renderer; skyColor is what a camera
  // clearing to the sky shows.
  std::string skyboxName;
  glm::vec4 skyColor{0.45f, 0.62f, 0.85f, 1.f};
  glm::vec4 ambientLight{0.3f, 0.3f, 0.35f, 1.f};
  float ambientIntensity = 1.f;

  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.f;
  float fogEndDistance = 300.f;

  // How much of a surface at this distance shows through the fog: 1 clear,
  // 0 hidden. Always 1 with fog off.
  float FogFactor(float distance) const;

  // The settings of the current engine.
  static RenderSettings& Current();
};

}  // namespace engine
