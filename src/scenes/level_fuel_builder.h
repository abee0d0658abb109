#pragma once

namespace engine {
class GameObject;
}

namespace game {
class TFuelStation;
}

namespace scenes {

struct LevelData;
struct LevelPalette;

// The fuel station "fuelStation" of a level that has one: its zone
// "fueltriggerObject" (tagged "Fuel", closed until the pick-up door closes),
// "topCamPos", the pump place "fuelstationBusPos" on the road, the pump
// beside it, the pump cameras "petrolPumpcam", the three sounds, and the
// refuelling scene "fuelFillingScene" whose worker walks to the pump and
// starts the filling when he gets there.
game::TFuelStation& BuildFuelStation(engine::GameObject& level, const LevelData& data, const LevelPalette& palette);

}  // namespace scenes
