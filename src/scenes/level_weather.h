#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace scenes {

// How a weather looks in a level: the sky, the sun's light and the fog, and
// the effects the scene holds for it.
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
  bool busLights;  // head and tail lights on the bus
  bool lightning;  // flashes of the sky and the ambient light
  bool rain;       // rain zones put drops on the screen; tunnels stop the bus's rain
  bool rainCycle;  // the rain strengthens and weakens round the bus
  int clouds;      // clouds overhead
  bool snowCover;  // the ground lies white
  float cloudGrey;  // how light the clouds are, 0 black to 1 white
};

// The six weathers by name ("Sunny", "Night", "Thunder", "Rainy", "Cloudy", "Snow").
std::optional<LevelWeather> FindLevelWeather(std::string_view name);

// Sets the scene's sky and fog and adds the "Sun" light.
void ApplyLevelWeather(const LevelWeather& weather);

// The weather's effects in the scene: on the bus "Headlights" and
// "TailLights" (Night, Thunder), "RainCycle" with its "rain_low",
// "rain_medium" and "rain_high" under the bus's "Rain" (Rainy), the roots
// "Lightning" (Thunder) and "Clouds", and snow on the scene's
// "Environment/Ground" (Snow). The bus's own rain and snow are switched by
// the sound service's weather flags when it first wakes.
void AddLevelWeatherEffects(const LevelWeather& weather, engine::GameObject& bus);

}  // namespace scenes
