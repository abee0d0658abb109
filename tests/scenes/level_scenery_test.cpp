// The scenery round every level: it stays off the road, the railway and the
// tunnels and away from the stops, has nothing to collide with, keeps its object count reasonable,
// shows its mode at a glance, repeats for the same seed, and its level-file
// section is checked with clear messages.

#include "scenes/level_scenery_builder.h"

#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/asset_paths.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/level_data.h"
#include "scenes/level_scene_builder.h"
#include "scenes/level_scene_registry.h"
#include "scenes/scenery_palette.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

using nlohmann::json;

// Both limits are world heights used by the keep-clear test: a piece is skipped when its top is at
// or below kFlat or its bottom at or above kOverhead. A marking topping out at 0.05 and a lamp
// head hung at 5 pass, while a tree from 0 to 6 is tested with its full width, crown included.
constexpr float kFlat = 0.12f;     // m: markings, water and pavements lie lower than this (kerbs are 0.3)
constexpr float kOverhead = 4.5f;  // m: lamp heads may reach out over the road above the bus's roof (3.3)

// Holds a bare engine without scenes or physics, enough to build scenery straight from the level
// data. The engine is declared before the palette, so the palette is made while the engine exists
// and goes before it.
class LevelSceneryTest : public ::testing::Test {
 protected:
  LevelSceneryTest() { e.log.echo = false; }
  // The scenery of a shipped level, built on an object of its own.
  engine::GameObject* Scenery(int mode, std::size_t index) {
    // Mode 0 picks the city levels and any other value the off-road ones. An index past the end
    // gives null, which the callers assert on before using the result.
    const auto& levels = mode == 0 ? scenes::LoadedLevelContent().cityLevels : scenes::LoadedLevelContent().offRoadLevels;
    if (index >= levels.size()) return nullptr;
    // Each call makes a new parent and nothing here removes it, so sceneries of earlier calls can
    // still be around. Callers therefore search below the returned object, not the whole engine.
    engine::GameObject* level = engine::GameObject::Create(levels[index].file);
    return &scenes::BuildLevelScenery(*level, levels[index], palette);
  }
  engine::Engine e;
  const scenes::SceneryPalette palette = scenes::SceneryPalette::Make();
};

int CountObjects(const engine::GameObject& o) {
  // The object itself counts, so a root with two childless children gives 3.
  int n = 1;
  for (const auto& child : o.children()) n += CountObjects(*child);
  return n;
}

bool Overlaps(const engine::MeshRenderer::Bounds& piece, const engine::Bounds& area) {
  // Compares x and z only, so the caller must sort out pieces by height first. The comparisons are
  // strict: a piece spanning x 2 to 4 beside an area spanning 4 to 6 only touches it and does not
  // overlap.
  return piece.min().x < area.max().x && area.min().x < piece.max().x && piece.min().z < area.max().z &&
         area.min().z < piece.max().z;
}

// Names and places of every piece, in build order.
std::string Digest(const engine::GameObject& o) {
  std::ostringstream out;
  out << o.name << '@' << o.transform().position().x << ',' << o.transform().position().z << ';';
  for (const auto& child : o.children()) out << Digest(*child);
  return out.str();
}

TEST_F(LevelSceneryTest, NothingStandsOnTheRoadOrAtAStopAndNothingCollides) {
  const scenes::LevelSceneContent& content = scenes::LoadedLevelContent();
  for (int mode : {0, 1}) {
    const auto& levels = mode == 0 ? content.cityLevels : content.offRoadLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const scenes::LevelData& level = levels[i];
      engine::GameObject* scenery = Scenery(mode, i);
      ASSERT_NE(scenery, nullptr) << level.file;
      EXPECT_TRUE(scenery->GetComponentsInChildren<engine::Collider>(true).empty()) << level.file;
      const int objects = CountObjects(*scenery);
      EXPECT_GT(objects, 100) << level.file;
      EXPECT_LT(objects, 1000) << level.file << ": a few hundred pieces keep the level fast";

      // Gathers every area that must stay free for this level, then holds each scenery piece
      // against all of them.
      std::vector<engine::Bounds> keepClear;
      for (std::size_t s = 0; s < level.route.SegmentCount(); ++s) keepClear.push_back(level.route.SegmentBox(s));
      // Only inner corners have a turn: a route of four corners gives pads at 1 and 2. Writing k +
      // 1 < size() instead of k < size() - 1 keeps the unsigned arithmetic from wrapping on an
      // empty list.
      for (std::size_t k = 1; k + 1 < level.route.corners.size(); ++k) keepClear.push_back(level.route.TurnPad(k));
      keepClear.push_back(level.pickup.zone);
      keepClear.push_back(level.dropoff.zone);
      if (level.fuel) keepClear.push_back(level.fuel->zone);
      if (level.cinematics) {
        for (const engine::Bounds& tunnel : level.cinematics->tunnels) keepClear.push_back(tunnel);
        if (const auto& crossing = level.cinematics->crossing) {
          // The rails cross the road at right angles, for the train's whole run.
          for (std::size_t s = 0; s < level.route.SegmentCount(); ++s) {
            const engine::Bounds road = level.route.SegmentBox(s);
            // Finds the straight the crossing lies on. The road box's own centre height is used,
            // so a difference in height cannot make the lookup miss.
            if (!road.Contains({crossing->at.x, road.center.y, crossing->at.z})) continue;
            const bool alongX = road.extents.x > road.extents.z;
            // The second argument is a full size, so the reach is doubled to cover both sides of
            // the road. On a road along x the box is 4 m wide in x and runs along z; otherwise the
            // two are swapped.
            keepClear.push_back(engine::Bounds(crossing->at, alongX ? glm::vec3(4.f, 10.f, 2.f * scenes::kCrossingRailReach)
                                                                    : glm::vec3(2.f * scenes::kCrossingRailReach, 10.f, 4.f)));
            break;
          }
        }
      }
      // The margin is added once the list is complete, so that it applies to every area alike.
      // With it, a piece that just touches the edge of a road or zone fails too.
      for (engine::Bounds& b : keepClear) b.Expand(0.5f);
      for (const engine::MeshRenderer* r : scenery->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::MeshRenderer::Bounds box = r->bounds();
        if (box.max().y <= kFlat || box.min().y >= kOverhead) continue;
        for (const engine::Bounds& area : keepClear)
          ASSERT_FALSE(Overlaps(box, area)) << level.file << ": " << r->gameObject().name << " under "
                                            << r->gameObject().parent()->name << " stands in the way";
      }
    }
  }
}

// Checks the groups each mode must have, and that one telling group of the other mode is absent:
// no animals in the city, no buildings off the road.
TEST_F(LevelSceneryTest, EachModeHasItsOwnWorld) {
  const scenes::LevelSceneContent& content = scenes::LoadedLevelContent();
  for (std::size_t i = 0; i < content.cityLevels.size(); ++i) {
    engine::GameObject* scenery = Scenery(0, i);
    ASSERT_NE(scenery, nullptr);
    for (const char* group : {"Pavements", "Buildings", "StreetLamps", "StreetTrees", "Crossings", "ParkedCars"}) {
      // Find gives null for a missing group, so the pointer is tested before the child count; a
      // group that exists but is empty fails as well.
      const engine::GameObject* g = scenery->Find(group);
      EXPECT_TRUE(g && g->childCount() > 0) << content.cityLevels[i].file << " has " << group;
    }
    EXPECT_EQ(scenery->Find("Animals"), nullptr);
  }
  for (std::size_t i = 0; i < content.offRoadLevels.size(); ++i) {
    const scenes::LevelData& level = content.offRoadLevels[i];
    engine::GameObject* scenery = Scenery(1, i);
    ASSERT_NE(scenery, nullptr);
    for (const char* group : {"Trees", "Rocks", "Hills", "Animals", "Meadows", "Bushes"}) {
      const engine::GameObject* g = scenery->Find(group);
      EXPECT_TRUE(g && g->childCount() > 0) << level.file << " has " << group;
    }
    // Rivers are looked up by their index in the level data, so a level with two needs a bridge
    // under both "River 0" and "River 1".
    for (std::size_t r = 0; r < level.scenery.rivers.size(); ++r)
      EXPECT_NE(scenery->Find("Rivers/River " + std::to_string(r) + "/Bridge"), nullptr) << level.file;
    EXPECT_EQ(scenery->Find("Buildings"), nullptr);
  }
  // Every OffRoad level from 3 on has a river to cross.
  for (std::size_t i = 3; i < content.offRoadLevels.size(); ++i)
    EXPECT_FALSE(content.offRoadLevels[i].scenery.rivers.empty()) << content.offRoadLevels[i].file;
}

TEST_F(LevelSceneryTest, TheSameSeedBuildsTheSameScenery) {
  for (int mode : {0, 1}) {
    // A copy, because the seed is changed below and the loaded content is shared by the other
    // tests.
    scenes::LevelData level = (mode == 0 ? scenes::LoadedLevelContent().cityLevels
                                         : scenes::LoadedLevelContent().offRoadLevels)[4];
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* c = engine::GameObject::Create("C");
    // The digest starts at the returned scenery object, not at its parent; otherwise the names A
    // and B alone would make the two runs differ.
    const std::string first = Digest(scenes::BuildLevelScenery(*a, level, palette));
    EXPECT_EQ(first, Digest(scenes::BuildLevelScenery(*b, level, palette))) << level.file;
    // Adding one to the seed in effect gives a different seed whether the level names its own or
    // falls back on one worked out from mode and index.
    level.scenery.seed = level.scenery.SeedFor(mode, 4) + 1;
    EXPECT_NE(first, Digest(scenes::BuildLevelScenery(*c, level, palette))) << level.file << ": another seed";
  }
}

// A level scene holds every level, inactive; only the one in play gets its
// scenery, once it has started.
TEST(LevelSceneScenery, OnlyTheLevelInPlayIsDressed) {
  // Needs a full engine in place of the fixture's bare one: media, physics, events and the level
  // scenes are all set up before the scene is loaded.
  engine::Engine e;
  e.log.echo = false;
  engine::MediaContext::Install(e);
  e.AddSubsystem<engine::PhysicsWorld>();
  engine::EventSystem::Install(e);
  scenes::RegisterLevelScenes(e);
  ASSERT_TRUE(e.scenes.LoadScene("OffRoadSnow"));
  e.scenes.ProcessLoads();
  auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
  ASSERT_NE(manager, nullptr);
  // Mode and level are set after the scene is loaded but before the first step, so that the
  // manager finds them when it starts and picks its level.
  manager->testing = true;
  manager->currentMode = 1;
  manager->currentLevel = 5;
  for (int i = 0; i < 3; ++i) e.Step(1.0 / 60.0);
  for (std::size_t i = 0; i < manager->levels.size(); ++i) {
    const engine::GameObject* scenery = manager->levels[i]->gameObject().Find("Scenery");
    // Works both ways: level 5 must have its scenery, and every other level of the mode must have
    // none.
    EXPECT_EQ(scenery != nullptr, i == 5) << "levels " << i;
    if (scenery) {
      EXPECT_TRUE(scenery->activeInHierarchy());
    }
  }
  for (const auto& level : manager->CityLevels) EXPECT_EQ(level->gameObject().Find("Scenery"), nullptr);
}

// Each case changes the "scenery" section of offroad_3; the message names the field.
TEST(LevelSceneryData, TheSectionIsReadAndCheckedNamingTheField) {
  engine::Engine e;
  e.log.echo = false;
  const std::optional<json> good = scenes::LoadDataFile("data/levels/offroad_3.json");
  ASSERT_TRUE(good);
  const scenes::BusData bus = scenes::DefaultBusData();
  std::string error;
  const auto read = scenes::ReadLevelData(*good, "offroad_3.json", 1, 3, bus, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->scenery.rivers.size(), 1u);
  EXPECT_EQ(read->scenery.SeedFor(1, 3), 2303u);

  // The section is optional: without it a level still reads, with no rivers, a density of 1 and a
  // seed that depends on the mode and index.
  json bare = *good;
  bare.erase("scenery");
  const auto plain = scenes::ReadLevelData(bare, "offroad_3.json", 1, 3, bus, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_TRUE(plain->scenery.rivers.empty());
  EXPECT_FLOAT_EQ(plain->scenery.density, 1.f);
  EXPECT_NE(plain->scenery.SeedFor(1, 3), plain->scenery.SeedFor(1, 4)) << "levels without a seed still differ";

  struct Case {
    const char* what;
    json scenery;
    const char* message;
  };
  // Taken from the file itself, so the case still hits the stop if the level is moved. Its
  // elements 0 and 2 are x and z, the two numbers a river crossing takes.
  const json pickupCentre = (*good)["pickup"]["zone"]["center"];
  // In these braces a list of name and value pairs becomes a JSON object, and one more pair of
  // braces round it makes a list holding that object. The river that is too wide also names a
  // crossing, since a river without one is refused for that.
  const Case cases[] = {
      {"section not an object", json::array(), "scenery: must be an object"},
      {"negative seed", {{"seed", -3}}, "scenery.seed"},
      {"density too high", {{"density", 5}}, "scenery.density"},
      {"rivers not a list", {{"rivers", 3}}, "scenery.rivers: must be a list"},
      {"river without a crossing", {{"rivers", {{{"width", 8}}}}}, "scenery.rivers[0].crossing: missing"},
      {"crossing of three numbers", {{"rivers", {{{"crossing", {0, 0, 100}}}}}}, "scenery.rivers[0].crossing: must be [x, z]"},
      {"crossing beside the road", {{"rivers", {{{"crossing", {20, 100}}}}}}, "must lie on the road on a straight"},
      {"crossing in a turn", {{"rivers", {{{"crossing", {0, 200}}}}}}, "must lie on the road on a straight"},
      {"crossing at the pick-up stop",
       {{"rivers", {{{"crossing", {pickupCentre[0], pickupCentre[2]}}}}}},
       "between the water and the pickup zone"},
      {"river too wide", {{"rivers", {{{"crossing", {0, 150}}, {"width", 80}}}}}, "scenery.rivers[0].width"},
  };
  for (const Case& c : cases) {
    json level = *good;
    // Replaces the whole section, so the shipped river cannot add an error of its own to the case.
    level["scenery"] = c.scenery;
    // Cleared so that a message left by the previous case cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(scenes::ReadLevelData(level, "offroad_3.json", 1, 3, bus, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
