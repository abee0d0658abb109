/*
 * Checks how materials get their textures, first one by one and then across whole scenes.
 * DressSurface looks a material up by its name and changes it in place, setting the texture,
 * tiling and tint, or leaving it alone when the name is unknown. The scene test loads several
 * scenes in one engine, gathers the texture names their renderers carry and looks for each picture
 * on disk.
 */
#include "scenes/scenery_surfaces.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/asset_paths.h"
#include "scenes/scene_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(ScenerySurfaces, APaintTheTableNamesWearsItsTextureAndOthersStayPlain) {
  engine::Engine e;
  e.log.echo = false;
  engine::Material road("Asphalt");
  // The dark grey is there to be replaced: the test expects white afterwards, so the paint colour
  // does not darken the texture a second time.
  road.color = {0.2f, 0.2f, 0.2f, 1.f};
  scenes::DressSurface(road);
  EXPECT_EQ(road.mainTextureName, "asphalt_lanes");
  EXPECT_EQ(road.mainTextureTileSize, glm::vec2(0.f, 6.f)) << "once across, a repeat every 6 m along";
  EXPECT_EQ(road.color, glm::vec4(1.f)) << "the texture holds the road's own colours";

  engine::Material facade("Facade 2");
  // Three different channel values show that the tint survives whole, unlike the road's.
  facade.color = {0.5f, 0.6f, 0.7f, 1.f};
  scenes::DressSurface(facade);
  EXPECT_EQ(facade.mainTextureName, "facade_office");
  EXPECT_TRUE(facade.mainTextureOnSidesOnly);
  EXPECT_EQ(facade.color, glm::vec4(0.5f, 0.6f, 0.7f, 1.f)) << "a light texture keeps the paint's tint";

  // An unknown name is no error; the material simply keeps an empty texture name.
  engine::Material other("NoSuchPaint");
  scenes::DressSurface(other);
  EXPECT_TRUE(other.mainTextureName.empty());
}

// Every texture a built scene asks for is a file the window can load.
TEST(ScenerySurfaces, EveryTextureTheScenesNameHasAFile) {
  engine::Engine e;
  e.log.echo = false;
  engine::MediaContext::Install(e);
  e.AddSubsystem<engine::PhysicsWorld>();
  engine::EventSystem::Install(e);
  scenes::RegisterGameScenes(e);
  // Names gather over all the scenes, so a texture shared by several is looked up once.
  std::set<std::string> named;
  for (const char* scene : {"MainMenu", "CityNight", "OffRoadSnow"}) {
    ASSERT_TRUE(e.scenes.LoadScene(scene)) << scene;
    e.scenes.ProcessLoads();
    for (int i = 0; i < 3; ++i) e.Step(1.0 / 60.0);
    for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>(true))
      for (const auto& m : r->sharedMaterials)
        if (m && !m->mainTextureName.empty()) named.insert(m->mainTextureName);
  }
  // Guards against passing on an empty set, which would check no file.
  EXPECT_GE(named.size(), 10u);
  for (const std::string& name : named)
    EXPECT_TRUE(std::filesystem::is_regular_file(scenes::AssetPath("textures/" + name + ".png"))) << name;
}

}  // namespace
