/*
 * Builds the animated props around the pick-up stop and hangs them under one root posed like the
 * shelter. Since that root carries the position and heading, the part positions are constants that
 * hold for any level. Each prop is a plain shape, and those that move get a component that drives
 * them. The level manager receives only the advertising board, which is switched on later.
 */
#include "scenes/level_stop_dressing_builder.h"

#include "level/t_level_manager.h"
#include "menus/look_at.h"
#include "platform/core/game_object.h"
#include "platform/media/mesh_renderer.h"
#include "render/animated_uvs.h"
#include "render/animationtexture.h"
#include "render/bill_board.h"
#include "render/rotate_game_object.h"
#include "scenes/kit/look.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"
#include "scenes/scenery_build.h"

namespace scenes {

namespace {

// Positions in the shelter's space: x along the road, z towards it.
constexpr glm::vec3 kBoardCentre{4.2f, 2.2f, -1.f};
constexpr glm::vec3 kBoardSize{3.f, 2.f, 0.12f};
constexpr glm::vec3 kMarkerCentre{0.f, 3.6f, 0.f};
// The sign is placed 1.7 above this point, at a height of 3.1. Being 0.7 tall, it has its lower
// edge at 2.75.
constexpr glm::vec3 kSignPole{-3.4f, 1.4f, 0.f};
constexpr float kSignSpin = 1.5f;  // degrees a frame
constexpr glm::vec3 kTickerCentre{0.f, 2.5f, 1.15f};
constexpr glm::vec3 kArrowsCentre{0.f, 0.03f, 1.7f};
constexpr glm::vec3 kCctvCentre{-2.3f, 2.4f, -0.9f};

}  // namespace

void AddStopDressing(engine::GameObject& level, const LevelData& data, const LevelPalette& palette,
                     game::TLevelManager& manager) {
  const LevelPose& shelter = data.pickup.shelter;
  // The shapes below are children of this point, so moving or turning the shelter in the level
  // data carries them along.
  engine::GameObject* root = AddPoint(level, "StopDressing", shelter.position, shelter.heading);

  engine::GameObject* board =
      AddShape(*root, "gadsmeObject", engine::PrimitiveMesh::Box, kBoardCentre, kBoardSize, palette.block[0]);
  board->layer = kLayerStreet;
  // The board starts hidden, so the manager's reference on the next line is what lets other code
  // reach it and turn it on.
  board->SetActive(false);
  manager.gadsmeObject = board;

  engine::GameObject* marker =
      AddShape(*root, "StopMarker", engine::PrimitiveMesh::Box, kMarkerCentre, {1.f, 1.f, 0.05f}, kit::Paint("StopMarker"));
  marker->AddComponent<game::BillBoard>();

  engine::GameObject* pole =
      AddShape(*root, "StopSignPole", engine::PrimitiveMesh::Cylinder, kSignPole, {0.12f, 1.4f, 0.12f}, palette.shelter);
  pole->layer = kLayerStreet;
  // The sign is a sibling of the pole, not its child: it keeps its own size instead of taking on
  // the pole's thin scale, and only the sign spins.
  engine::GameObject* sign = AddShape(*root, "StopSign", engine::PrimitiveMesh::Box, kSignPole + glm::vec3(0.f, 1.7f, 0.f),
                                      {1.f, 0.7f, 0.06f}, kit::Paint("StopSign"));
  sign->layer = kLayerStreet;
  auto* spin = sign->AddComponent<game::RotateGameObject>();
  spin->rotateY = true;
  spin->rotateSpeed = kSignSpin;

  engine::GameObject* ticker =
      AddShape(*root, "StopTicker", engine::PrimitiveMesh::Box, kTickerCentre, {4.6f, 0.22f, 0.05f},
               kit::Paint("StopTicker"));
  ticker->AddComponent<game::Animationtexture>();

  // Lies flat, 0.02 thick and centred 0.03 up, so its underside stays 0.02 above the root's ground
  // level and does not flicker against it.
  engine::GameObject* arrows =
      AddShape(*root, "StopArrows", engine::PrimitiveMesh::Box, kArrowsCentre, {4.6f, 0.02f, 0.35f},
               kit::Paint("StopArrows"));
  arrows->layer = kLayerSmall;
  arrows->AddComponent<game::AnimatedUVs>();

  engine::GameObject* cctv =
      AddShape(*root, "StopCctv", engine::PrimitiveMesh::Box, kCctvCentre, {0.25f, 0.25f, 0.5f}, palette.pump);
  cctv->layer = kLayerProp;
  cctv->AddComponent<game::LookAt>();
}

}  // namespace scenes
