// The textures the scenes wear are files the window can load.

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

// Every texture a built scene asks for is a file the window can load.
TEST(SceneTextures, EveryTextureTheScenesNameHasAFile) {
  // The media, physics and event parts are installed before the scenes are registered and loaded.
  engine::Engine e;
  e.log.echo = false;
  engine::MediaContext::Install(e);
  e.AddSubsystem<engine::PhysicsWorld>();
  engine::EventSystem::Install(e);
  scenes::RegisterGameScenes(e);
  std::set<std::string> named;
  for (const char* scene : {"MainMenu", "CityNight", "OffRoadSnow", "CityRainy"}) {
    ASSERT_TRUE(e.scenes.LoadScene(scene)) << scene;
    e.scenes.ProcessLoads();
    // Three frames run first, so a texture set in a scene's opening frames is collected too.
    for (int i = 0; i < 3; ++i) e.Step(1.0 / 60.0);
    // Passing true takes in inactive objects, whose textures may be shown later. Material slots
    // can be null and untextured materials have an empty name, so both are passed over.
    for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>(true))
      for (const auto& m : r->sharedMaterials)
        if (m && !m->mainTextureName.empty()) named.insert(m->mainTextureName);
  }
  // Without this floor, a run that collected no names would skip the loop below and pass.
  EXPECT_GE(named.size(), 10u);
  for (const std::string& name : named)
    EXPECT_TRUE(std::filesystem::is_regular_file(scenes::AssetPath("textures/" + name + ".png"))) << name;
}

}  // namespace
