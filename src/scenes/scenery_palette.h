#pragma once

#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace scenes {

// The looks of the scenery, one shared material per kind of surface, made
// once per level scene and shared by every level in it.
struct SceneryPalette {
  using Paint = std::shared_ptr<engine::Material>;
  // City
  std::vector<Paint> buildings;  // facades
  Paint roofTop, windows, pavement, lampPost, lampHead, cone, barrier;
  std::vector<Paint> cars;
  Paint carGlass, signalBody, signalRed, signalAmber, signalGreen, crossing, planter;
  // Both
  Paint trunk;
  std::vector<Paint> leaves;
  // OffRoad
  Paint rock, grass, hill, water, bank, bridgeDeck, bridgeRail, fence;
  Paint cowHide, cowPatch, sheepWool, deerCoat, dark;
  std::vector<Paint> meadows;  // the rolling ground beside the track
  std::vector<Paint> bushes;
  std::vector<Paint> flowers;
  Paint birchBark, reeds;

  static SceneryPalette Make();
};

}  // namespace scenes
