/*
 * Gathers the paints that scenery is built with into one palette, each fetched by its name in the
 * look. Single paints go into their own fields, while buildings, cars, leaves, meadows, bushes and
 * flowers are lists of variants that a builder can choose from.
 */
#include "scenes/scenery_palette.h"

#include "platform/media/material.h"
#include "scenes/kit/look.h"

#include <string>

namespace scenes {

namespace {

// The loops in Make build the names from these counts, so a higher count needs a paint of the next
// number in the look.
constexpr int kFacades = 8;  // paints "Facade 0" to "Facade 7" of the look
constexpr int kCars = 6;     // paints "CarPaint 0" to "CarPaint 5"

}  // namespace

SceneryPalette SceneryPalette::Make() {
  using kit::Paint;
  SceneryPalette p;
  for (int i = 0; i < kFacades; ++i) p.buildings.push_back(Paint("Facade " + std::to_string(i)));
  p.roofTop = Paint("RoofTop");
  p.windows = Paint("Windows");
  p.pavement = Paint("Sidewalk");
  p.lampPost = Paint("LampPost");
  p.lampHead = Paint("LampHead");
  p.cone = Paint("TrafficCone");
  p.barrier = Paint("RoadworksBarrier");
  for (int i = 0; i < kCars; ++i) p.cars.push_back(Paint("CarPaint " + std::to_string(i)));
  p.carGlass = Paint("CarGlass");
  p.signalBody = Paint("SignalBody");
  p.signalRed = Paint("SignalRed");
  p.signalAmber = Paint("SignalAmber");
  p.signalGreen = Paint("SignalGreen");
  p.crossing = Paint("ZebraCrossing");
  p.planter = Paint("Planter");
  p.trunk = Paint("TreeTrunk");
  // Trees and birches pick from this list by random index, so changing its length or order
  // recolours the crowns of existing levels.
  p.leaves = {Paint("Foliage A"), Paint("Foliage B"), Paint("Foliage C")};
  p.rock = Paint("Boulder");
  p.grass = Paint("GrassPatch");
  p.hill = Paint("Hillside");
  p.water = Paint("RiverWater");
  p.bank = Paint("RiverBank");
  p.bridgeDeck = Paint("BridgeDeck");
  p.bridgeRail = Paint("BridgeRail");
  p.fence = Paint("FieldFence");
  p.cowHide = Paint("CowHide");
  p.cowPatch = Paint("CowPatch");
  p.sheepWool = Paint("SheepWool");
  p.deerCoat = Paint("DeerCoat");
  p.dark = Paint("AnimalDark");
  p.meadows = {Paint("Meadow A"), Paint("Meadow B"), Paint("Meadow C")};
  // One paint is picked per bush and shared by its clumps; the list must not be empty.
  p.bushes = {Paint("Bush A"), Paint("Bush B"), Paint("Bush C")};
  p.flowers = {Paint("Flowers Yellow"), Paint("Flowers White"), Paint("Flowers Purple"), Paint("Flowers Red")};
  // Only the birch's trunk has its own paint; its crown uses the leaves above.
  p.birchBark = Paint("BirchBark");
  p.reeds = Paint("Reeds");
  return p;
}

}  // namespace scenes
