// The things a player looks at closely: every bus the game builds has its
// wheels, windows and a door that slides open and shut; the fuel station has
// a pump with its display, hose and nozzle under a canopy.

#include "platform/core/game_object.h"
#include "platform/services/player_prefs.h"
#include "platform/media/animator.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"

#include "level_scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LookTest = level_scene_test::LevelSceneFixture;

// Adds the root itself to the matches at every depth below it, so parts that share one name are
// all counted. The name must match exactly and in case.
int CountNamed(const engine::GameObject& root, const std::string& name) {
  int n = root.name == name ? 1 : 0;
  for (const auto& child : root.children()) n += CountNamed(*child, name);
  return n;
}

TEST_F(LookTest, TheLevelsBusHasWheelsWindowsAndADoorThatSlidesOpenAndShut) {
  Load("CitySunny");
  engine::GameObject* door = Find("doorMesh");
  ASSERT_NE(door, nullptr);
  engine::GameObject* bus = door->parent();
  ASSERT_NE(bus, nullptr);
  // Exactly four: a missing wheel fails, and so does a spare one or a part nested in a wheel under
  // the same name.
  EXPECT_EQ(CountNamed(*bus, "wheel"), 4);
  for (const char* part : {"busLook/windowsLeft", "busLook/windowsRight", "busLook/windscreen", "busLook/doorway"})
    EXPECT_NE(bus->Find(part), nullptr) << part;

  auto* animator = door->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Set here so that the half-second runs below don't depend on the speed the scene left on the
  // animator.
  animator->speed = 1.f;
  // Taken before any clip plays, as the reference for all three checks. The position is local to
  // the bus, so movement of the bus itself would not count as the door moving.
  const glm::vec3 shut = door->transform().localPosition;
  animator->Play("doorOpen", -1, 0.f);
  Run(0.5);
  const glm::vec3 open = door->transform().localPosition;
  EXPECT_GT(glm::length(open - shut), 1.f) << "the doorway stands clear";
  EXPECT_GT(open.x, shut.x) << "the door slides outside the body, not through it";
  animator->Play("doorClose", -1, 0.f);
  Run(0.5);
  // The door was over one unit away a moment ago, so a closing clip that does nothing fails here.
  // The small tolerance allows for float rounding.
  EXPECT_LT(glm::length(door->transform().localPosition - shut), 1e-3f);
}

// The route board names a destination of the bus's world: the city's
// centre in the city, somewhere in the country off-road.
TEST_F(LookTest, TheRouteBoardShowsTheModesOwnDestination) {
  const struct {
    int mode;
    const char* scene;
    const char* board;
  } cases[] = {{0, "CitySunny", "route_board"}, {1, "OffRoadSunny", "route_board_offroad"}};
  for (const auto& c : cases) {
    // Both choices are stored before the scene loads, so they are already in place while it is
    // built.
    engine::PlayerPrefs::SetInt("SelectedMode", c.mode);
    engine::PlayerPrefs::SetInt("SelectedLevel", 0);
    Load(c.scene);
    // Looked up again on each pass, because the previous case's objects belong to the scene loaded
    // before.
    engine::GameObject* door = Find("doorMesh");
    ASSERT_NE(door, nullptr) << c.scene;
    engine::GameObject* sign = door->parent()->Find("busLook/destinationSign");
    ASSERT_NE(sign, nullptr) << c.scene;
    const auto board = sign->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(board, nullptr) << c.scene;
    EXPECT_EQ(board->mainTextureName, c.board) << c.scene;
  }
}

TEST_F(LookTest, ThePaidCoinSparklesSpringFromTheDoorwayTopAndAreGoneWithinASecond) {
  Load("CitySunny");
  engine::GameObject* door = Find("doorMesh");
  engine::GameObject* burst = Find("addCoinParticle");
  ASSERT_TRUE(door && burst);
  auto* sparkles = burst->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparkles, nullptr);
  EXPECT_EQ(sparkles->particleCount(), 0) << "nothing shows before anyone pays";

  // The doorway's box and the burst's position are compared along world axes, with the door side
  // towards +x. For a doorway centred at y 1.5 with its top at 2.5, the burst must lie between 1.5
  // and 3.0.
  const engine::MeshRenderer::Bounds doorway = door->GetComponent<engine::MeshRenderer>()->bounds();
  const glm::vec3 at = burst->transform().position();
  EXPECT_GE(at.x, doorway.max().x - 0.05f) << "outside the body, on the door side";
  EXPECT_GT(at.z, doorway.min().z);
  EXPECT_LT(at.z, doorway.max().z);
  EXPECT_GT(at.y, doorway.center.y) << "over the doorway";
  EXPECT_LT(at.y, doorway.max().y + 0.5f) << "at its top, not floating over the roof";

  sparkles->Play();
  Run(0.1);
  EXPECT_GT(sparkles->particleCount(), 10) << "a spray of sparks, not one dot";
  // Together with the earlier run this is 1.1 seconds after Play, so an effect that loops or keeps
  // emitting still has particles and fails.
  Run(1.0);
  EXPECT_EQ(sparkles->particleCount(), 0) << "no spark is left hanging by the door";
}

TEST_F(LookTest, TheFuelPumpHasItsDisplayHoseAndNozzleTowardsTheBusUnderAHighCanopy) {
  engine::PlayerPrefs::SetInt("SelectedMode", 1);
  engine::PlayerPrefs::SetInt("SelectedLevel", 0);
  Load("OffRoadSunny");
  engine::GameObject* pump = Find("Pump");
  engine::GameObject* park = Find("fuelstationBusPos");
  ASSERT_TRUE(pump && park);
  for (const char* part : {"body", "head", "priceDisplay", "hose", "hoseToNozzle", "nozzle", "canopy"})
    EXPECT_NE(pump->Find(part), nullptr) << part;
  const glm::vec3 bay = park->transform().position();
  // Distance from the parking place with the height taken out: a part 3 along x, 4 along z and 1.5
  // up counts as 5 away. Otherwise a high part would seem further off than a low one on the same
  // side.
  const auto flat = [&](const char* part) {
    glm::vec3 p = pump->Find(part)->transform().position();
    p.y = bay.y;
    return glm::length(p - bay);
  };
  EXPECT_LT(flat("priceDisplay"), flat("body")) << "the display faces the bus";
  EXPECT_LT(flat("nozzle"), flat("body"));
  // The lowest point of the canopy's box is its underside. The limit is a world height, not a
  // clearance measured from the parking place.
  const engine::MeshRenderer::Bounds canopy = pump->Find("canopy")->GetComponent<engine::MeshRenderer>()->bounds();
  EXPECT_GT(canopy.min().y, 4.5f) << "a bus fits under it";
}

}  // namespace
