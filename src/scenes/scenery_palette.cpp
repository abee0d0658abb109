#include "scenes/scenery_palette.h"

#include "platform/media/material.h"
#include "scenes/scenery_surfaces.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

std::shared_ptr<engine::Material> MakePaint(const std::string& name, glm::vec4 colour) {
  auto m = std::make_shared<engine::Material>(name);
  m->color = colour;
  DressSurface(*m);
  return m;
}

}  // namespace

SceneryPalette SceneryPalette::Make() {
  SceneryPalette p;
  const glm::vec4 facades[] = {{0.78f, 0.45f, 0.35f, 1.f}, {0.85f, 0.8f, 0.68f, 1.f}, {0.55f, 0.62f, 0.7f, 1.f},
                               {0.9f, 0.9f, 0.88f, 1.f},   {0.45f, 0.47f, 0.52f, 1.f}, {0.72f, 0.66f, 0.42f, 1.f},
                               {0.62f, 0.4f, 0.46f, 1.f},  {0.4f, 0.55f, 0.5f, 1.f}};
  for (std::size_t i = 0; i < std::size(facades); ++i) p.buildings.push_back(MakePaint("Facade " + std::to_string(i), facades[i]));
  p.roofTop = MakePaint("RoofTop", {0.3f, 0.3f, 0.32f, 1.f});
  p.windows = MakePaint("Windows", {0.2f, 0.3f, 0.42f, 1.f});
  p.windows->SetFloat("_Glossiness", 0.9f);
  p.pavement = MakePaint("Sidewalk", {0.66f, 0.65f, 0.62f, 1.f});
  p.lampPost = MakePaint("LampPost", {0.2f, 0.22f, 0.24f, 1.f});
  p.lampHead = MakePaint("LampHead", {1.f, 0.95f, 0.7f, 1.f});
  p.lampHead->SetColor("_EmissionColor", {1.f, 0.9f, 0.6f, 1.f});
  p.cone = MakePaint("TrafficCone", {1.f, 0.45f, 0.05f, 1.f});
  p.barrier = MakePaint("RoadworksBarrier", {0.95f, 0.95f, 0.95f, 1.f});
  const glm::vec4 cars[] = {{0.75f, 0.1f, 0.1f, 1.f}, {0.1f, 0.25f, 0.6f, 1.f}, {0.85f, 0.85f, 0.85f, 1.f},
                            {0.1f, 0.1f, 0.12f, 1.f}, {0.95f, 0.75f, 0.1f, 1.f}, {0.3f, 0.5f, 0.3f, 1.f}};
  for (std::size_t i = 0; i < std::size(cars); ++i) p.cars.push_back(MakePaint("CarPaint " + std::to_string(i), cars[i]));
  p.carGlass = MakePaint("CarGlass", {0.15f, 0.2f, 0.25f, 1.f});
  p.signalBody = MakePaint("SignalBody", {0.12f, 0.12f, 0.12f, 1.f});
  p.signalRed = MakePaint("SignalRed", {0.95f, 0.1f, 0.1f, 1.f});
  p.signalAmber = MakePaint("SignalAmber", {1.f, 0.7f, 0.1f, 1.f});
  p.signalGreen = MakePaint("SignalGreen", {0.1f, 0.9f, 0.3f, 1.f});
  p.crossing = MakePaint("ZebraCrossing", {0.95f, 0.95f, 0.92f, 1.f});
  p.planter = MakePaint("Planter", {0.5f, 0.45f, 0.4f, 1.f});
  p.trunk = MakePaint("TreeTrunk", {0.38f, 0.25f, 0.14f, 1.f});
  p.leaves = {MakePaint("Foliage A", {0.2f, 0.45f, 0.18f, 1.f}), MakePaint("Foliage B", {0.28f, 0.52f, 0.2f, 1.f}),
              MakePaint("Foliage C", {0.14f, 0.36f, 0.2f, 1.f})};
  p.rock = MakePaint("Boulder", {0.52f, 0.5f, 0.47f, 1.f});
  p.grass = MakePaint("GrassPatch", {0.38f, 0.6f, 0.25f, 1.f});
  p.hill = MakePaint("Hillside", {0.35f, 0.52f, 0.27f, 1.f});
  p.water = MakePaint("RiverWater", {0.2f, 0.45f, 0.7f, 0.85f});
  p.water->SetFloat("_Glossiness", 0.95f);
  p.bank = MakePaint("RiverBank", {0.55f, 0.47f, 0.33f, 1.f});
  p.bridgeDeck = MakePaint("BridgeDeck", {0.45f, 0.33f, 0.2f, 1.f});
  p.bridgeRail = MakePaint("BridgeRail", {0.35f, 0.24f, 0.13f, 1.f});
  p.fence = MakePaint("FieldFence", {0.5f, 0.36f, 0.2f, 1.f});
  p.cowHide = MakePaint("CowHide", {0.95f, 0.93f, 0.9f, 1.f});
  p.cowPatch = MakePaint("CowPatch", {0.1f, 0.1f, 0.1f, 1.f});
  p.sheepWool = MakePaint("SheepWool", {0.92f, 0.9f, 0.85f, 1.f});
  p.deerCoat = MakePaint("DeerCoat", {0.6f, 0.4f, 0.22f, 1.f});
  p.dark = MakePaint("AnimalDark", {0.15f, 0.12f, 0.1f, 1.f});
  p.meadows = {MakePaint("Meadow A", {1.f, 1.f, 1.f, 1.f}), MakePaint("Meadow B", {0.86f, 0.93f, 0.78f, 1.f}),
               MakePaint("Meadow C", {1.f, 0.95f, 0.8f, 1.f})};
  p.bushes = {MakePaint("Bush A", {0.24f, 0.42f, 0.16f, 1.f}), MakePaint("Bush B", {0.33f, 0.46f, 0.2f, 1.f}),
              MakePaint("Bush C", {0.18f, 0.33f, 0.2f, 1.f})};
  p.flowers = {MakePaint("Flowers Yellow", {0.95f, 0.85f, 0.2f, 1.f}), MakePaint("Flowers White", {0.95f, 0.95f, 0.92f, 1.f}),
               MakePaint("Flowers Purple", {0.6f, 0.35f, 0.75f, 1.f}), MakePaint("Flowers Red", {0.85f, 0.2f, 0.18f, 1.f})};
  p.birchBark = MakePaint("BirchBark", {0.9f, 0.9f, 0.86f, 1.f});
  p.reeds = MakePaint("Reeds", {0.55f, 0.55f, 0.3f, 1.f});
  return p;
}

}  // namespace scenes
