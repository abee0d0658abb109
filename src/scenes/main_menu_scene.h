#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kBusesFile = "data/buses.json";

// One bus of the garage as the level designer writes it.
struct BusDefinition {
  std::string name = "Bus";
  int price = 0;
  float speed = 0.5f;  // the four ratings, 0 to 1
  float brake = 0.5f;
  float handling = 0.5f;
  float controls = 0.5f;
  glm::vec4 paint{0.96f, 0.76f, 0.12f, 1.f};
};

// The bus list of the file's contents. A bad entry is logged and skipped; the
// first bus is made free (it is always owned); with no good entry at all the
// built-in single bus is used.
std::vector<BusDefinition> ReadBusList(const nlohmann::json& data);
// data/buses.json, read once.
const std::vector<BusDefinition>& BusListData();

// "MainMenu": the main menu screen, the garage with its showroom buses, the
// settings, exit, not-enough-coins and daily-reward panels, the coin counter,
// the start cut scene's cover with its Skip button, the cameras and the
// loading screen, run by MainMenu and BusSelection.
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace scenes
