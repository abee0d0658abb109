/*
 * Registers `traffic`, a read-only snapshot of the active TrafficDirector. Vehicles, pedestrians
 * and lights are gathered into three lists, with the counts of red lights run and contacts beside
 * them. The answer has the same keys whether or not a director is active, so a script need not
 * test for them.
 */
#include "app/driver_traffic_commands.h"

#include "app/driver.h"
#include "level/traffic/red_light_watcher.h"
#include "level/traffic/traffic_director.h"

namespace app {

using Json = nlohmann::json;

namespace {

// Metres per second to kilometres per hour: a speed of 10 is answered as 36.
constexpr float kKmh = 3.6f;

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Kinds other than Van are answered as "car".
const char* KindName(game::TrafficVehicle::Kind kind) {
  return kind == game::TrafficVehicle::Kind::Van ? "van" : "car";
}

}  // namespace

void RegisterTrafficCommands(Driver& driver) {
  driver.Register("traffic", {}, [](const Json&) {
    Json vehicles = Json::array(), pedestrians = Json::array(), lights = Json::array();
    int redLights = 0, contacts = 0;
    // With no active director the lists stay empty and both counts stay 0.
    if (const game::TrafficDirector* traffic = game::TrafficDirector::Active()) {
      for (const game::TrafficVehicle& v : traffic->vehicles()) {
        // Vehicles off the road are left out, so a position in the answered list is not an index
        // into the director's vehicles.
        if (!v.onRoad()) continue;
        vehicles.push_back(Json{{"position", Vec(traffic->PositionOf(v))},
                                {"speed", v.speed * kKmh},
                                {"state", game::TrafficVehicleStateName(v.state)},
                                {"kind", KindName(v.kind)},
                                {"direction", v.direction}});
      }
      for (const game::TrafficPedestrian& p : traffic->pedestrians())
        pedestrians.push_back(Json{{"position", Vec(traffic->PositionOf(p))},
                                   {"speed", p.currentSpeed() * kKmh},
                                   {"state", game::TrafficPedestrianStateName(p.state)}});
      // One entry per crossing in the director's order, so here the list index is the crossing's
      // index.
      for (std::size_t k = 0; k < traffic->crossingCount(); ++k)
        lights.push_back(Json{{"lamp", game::SignalLampName(traffic->LampAt(k))}});
      // The watcher may be missing while a director is active; the red light count is then 0, but
      // contacts are still read.
      if (const game::RedLightWatcher* watcher = traffic->watcher()) redLights = watcher->count();
      contacts = traffic->contacts();
    }
    return Json{{"vehicles", vehicles},
                {"pedestrians", pedestrians},
                {"lights", lights},
                {"redLightsRun", redLights},
                {"contacts", contacts}};
  });
}

}  // namespace app
