#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace scenes {

// How a weather looks in a level: the sky, the sun's light and the fog.
struct LevelWeather {
  const char* name;
  glm::vec4 sky;
  glm::vec4 ambient;
  glm::vec4 sunColour;
  float sunIntensity;
  float sunPitch;    // degrees above the horizon the sun shines down from
  bool fog;
  glm::vec4 fogColour;
  float fogDensity;
};

// The six weathers by name ("Sunny", "Night", "Thunder", "Rainy", "Cloudy", "Snow").
std::optional<LevelWeather> FindLevelWeather(std::string_view name);

// Sets the scene's sky and fog and adds the "Sun" light.
void ApplyLevelWeather(const LevelWeather& weather);

}  // namespace scenes
