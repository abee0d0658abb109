#include "scenes/level_scene_builder.h"

#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "platform/physics/rigidbody.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_pick_passengers_point.h"
#include "level/t_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/level_scene_registry.h"
#include "scenes/scene_flow_registry.h"

#include "level_scene_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <array>
#include <string>

namespace {

using level_scene_test::kFrame;
using LevelSceneTest = level_scene_test::LevelSceneFixture;

TEST_F(LevelSceneTest, EverySceneNameBuildsAPlayableLevel) {
  std::vector<std::string> names = scenes::LevelSceneNames();
  ASSERT_EQ(names.size(), 12u);
  for (const std::string& name : names) {
    Load(name);
    EXPECT_EQ(e.scenes.GetActiveScene()->name(), name);
    auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
    ASSERT_NE(manager, nullptr) << name;
    EXPECT_EQ(manager->CityLevels.size(), 10u) << name;
    EXPECT_EQ(manager->levels.size(), 10u) << name;
    ASSERT_TRUE(manager->levelManager) << name << ": a level was picked";
    EXPECT_TRUE(manager->levelManager->gameObject().activeInHierarchy()) << name;
    EXPECT_TRUE(manager->bus && manager->bus->activeInHierarchy()) << name << ": the bus was placed";
    EXPECT_NE(e.FindGameObject("LevelHud"), nullptr) << name;
    EXPECT_NE(e.FindGameObject("doorOpenBtn"), nullptr) << name;
    int mode = -1;
    std::string weather;
    ASSERT_TRUE(scenes::ParseLevelSceneName(name, mode, weather));
    EXPECT_EQ(engine::RenderSettings::Current().skyboxName, "Sky" + weather) << name;
  }
  Load(scenes::kOffroadControllerScene);
  EXPECT_NE(e.FindGameObject("OffroadController"), nullptr);

  int mode = -1;
  std::string weather;
  for (const char* bad : {"CityFoggy", "Town", "OffRoad", "citySunny", "OffRoadSunnyX"})
    EXPECT_FALSE(scenes::ParseLevelSceneName(bad, mode, weather)) << bad;
}

// Every camera of a level draws the scenery layers to their distances, the
// inactive cut-scene camera too; the top-down and photo cameras, which look
// at the bus from close by, see only a short way.
TEST_F(LevelSceneTest, TheCamerasDrawTheSceneryLayersToTheirDistances) {
  Load("CityRainy");
  const auto distances = [&](const char* name) {
    engine::GameObject* o = Find(name);
    const engine::Camera* camera = o ? o->GetComponent<engine::Camera>() : nullptr;
    EXPECT_NE(camera, nullptr) << name;
    return camera ? camera->layerCullDistances : std::array<float, engine::Camera::kLayerCount>{};
  };
  for (const char* name : {"rccCam", "cineCam", "staticCam"}) {
    const auto d = distances(name);
    EXPECT_EQ(d[0], 0.f) << name << ": the road and the bus reach the far plane";
    for (int layer = 16; layer <= 20; ++layer) EXPECT_GT(d[static_cast<std::size_t>(layer)], 0.f) << name << " " << layer;
  }
  for (const char* name : {"topDownCam", "ChallanCamera"}) {
    const auto d = distances(name);
    EXPECT_FLOAT_EQ(d[0], 100.f) << name;
    EXPECT_FLOAT_EQ(d[19], 60.f) << name;
    EXPECT_FLOAT_EQ(Find(name)->GetComponent<engine::Camera>()->farClipPlane, 100.f) << name;
  }
}

// The driver's view looks out over the front: no part of the bus's body is
// round the camera, or its inside would fill the screen.
// The driver sits inside the body, whose outside the driver view leaves out:
// nothing it draws holds the eye, and the cabin lies ahead of it.
TEST_F(LevelSceneTest, TheDriverViewSeesTheCabinNotTheInsideOfTheBody) {
  Load("CitySunny");
  auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
  ASSERT_TRUE(manager && manager->bus && manager->rcc_Camera);
  // The driver view stands at its seat (the camera's own tests hold it there).
  const glm::vec3 seat = manager->rcc_Camera->driverSeat;
  EXPECT_GT(seat.y, 1.5f) << "at a driver's eye height";
  const std::uint32_t hidden = manager->rcc_Camera->driverHiddenLayers;
  engine::GameObject* body = manager->bus->Find("busMesh");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(hidden & (1u << body->layer), 0u) << "the body is left out of the driver view";
  const glm::vec3 eye = manager->bus->transform().TransformPoint(seat);
  for (const engine::MeshRenderer* part : manager->bus->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (hidden & (1u << part->gameObject().layer)) continue;
    const engine::MeshRenderer::Bounds b = part->bounds();
    const glm::vec3 d = glm::abs(eye - b.center);
    EXPECT_FALSE(d.x < b.extents().x && d.y < b.extents().y && d.z < b.extents().z)
        << "the driver view is inside " << part->gameObject().name;
  }
  engine::GameObject* dashboard = manager->bus->Find("busLook/cabin/dashboard");
  ASSERT_NE(dashboard, nullptr);
  EXPECT_GT(manager->bus->transform().InverseTransformPoint(dashboard->transform().position()).z, seat.z);
}

// The top-down view of a stop shows while the bus draws up to it and goes
// when the stop is made; a stop not yet open shows nothing.
TEST_F(LevelSceneTest, TheTopDownViewShowsWhileTheBusDrawsUpToAStop) {
  Load("CitySunny");
  auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
  ASSERT_TRUE(manager && manager->bus && manager->levelManager);
  game::TLevelManager& level = *manager->levelManager;
  auto* hud = engine::FindObjectOfType<game::TUiManager>(true);
  ASSERT_TRUE(hud && hud->topDownCamIamge);
  engine::GameObject* pickZone = level.busstop->gameObject().Find("PickZone");
  ASSERT_NE(pickZone, nullptr);
  auto* body = manager->bus->GetComponent<engine::Rigidbody>();
  const auto placeBusAt = [&](const glm::vec3& p) {
    body->velocity = glm::vec3(0.f);
    manager->bus->transform().SetPosition({p.x, 0.f, p.z});
    Run(0.1);
  };
  const glm::vec3 zone = pickZone->transform().position();
  const glm::vec3 forward = pickZone->transform().forward();
  EXPECT_FALSE(hud->topDownCamIamge->activeSelf());
  placeBusAt(zone - forward * 28.f);
  EXPECT_TRUE(hud->topDownCamIamge->activeSelf()) << "drawing up to the pick-up stop";
  EXPECT_TRUE(manager->topDownCam->gameObject().activeSelf());
  pickZone->SetActive(false);  // as the doors' stop does
  Run(0.05);
  EXPECT_FALSE(hud->topDownCamIamge->activeSelf()) << "the stop is made";

  // The drop-off stop opens only once the pick-up is made.
  engine::GameObject* dropZone = level.dropPoint->dropPoint.get();
  ASSERT_NE(dropZone, nullptr);
  ASSERT_FALSE(dropZone->activeSelf());
  placeBusAt(dropZone->transform().position() - dropZone->transform().forward() * 28.f);
  EXPECT_FALSE(hud->topDownCamIamge->activeSelf()) << "a stop not yet open";
}

// The bus's shadow leaves it when the level starts and keeps flat on the road
// under it, wherever it drives.
TEST_F(LevelSceneTest, TheBusShadowFollowsTheBusOnTheRoad) {
  Load("CitySunny");
  auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
  ASSERT_TRUE(manager && manager->bus);
  engine::GameObject* shadow = Find("BusShadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->parent(), nullptr) << "out of the bus, so it does not tilt with it";
  manager->bus->transform().SetPosition({3.f, 0.f, 40.f});
  Run(0.05);
  const glm::vec3 under = shadow->transform().position();
  const glm::vec3 bus = manager->bus->transform().position();
  EXPECT_NEAR(under.x, bus.x, 0.01f);
  EXPECT_NEAR(under.z, bus.z, 0.01f);
  EXPECT_NEAR(under.y, bus.y + 0.04f, 0.01f);
}

// Every zone of every level lies on a straight, axis-aligned stretch, faces
// along it, and holds the bus standing on the centre line at its centre.
TEST_F(LevelSceneTest, EveryZoneLiesOnAStraightAndHoldsTheBus) {
  Load("CitySunny");
  const scenes::LevelSceneContent& content = scenes::LoadedLevelContent();
  auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
  ASSERT_NE(manager, nullptr);
  const engine::BoxCollider* busBox = manager->bus->GetComponent<engine::BoxCollider>();
  for (int mode : {0, 1}) {
    const auto& data = mode == 0 ? content.cityLevels : content.offRoadLevels;
    const auto& objects = mode == 0 ? manager->CityLevels : manager->levels;
    for (std::size_t i = 0; i < data.size(); ++i) {
      engine::GameObject& level = objects[i]->gameObject();
      int zones = 0;
      for (const char* path : {"busstop/PickZone", "fuelStation/fueltriggerObject", "dropPoint/dropPoint"}) {
        engine::GameObject* zone = level.Find(path);
        if (!zone) continue;
        ++zones;
        const std::string what = data[i].file + " " + path;
        const engine::Bounds box = zone->GetComponent<engine::BoxCollider>()->bounds();
        const std::optional<std::size_t> segment = data[i].route.StraightHolding(box);
        ASSERT_TRUE(segment) << what;
        const glm::vec3 along = data[i].route.Direction(*segment);
        EXPECT_GT(glm::dot(zone->transform().forward(), along), 0.999f) << what;
        // The bus on the centre line at the zone's centre, turned along the road.
        const glm::vec3 corner(data[i].route.corners[*segment].x, 0.f, data[i].route.corners[*segment].y);
        const glm::vec3 onLine = corner + along * glm::dot(box.center - corner, along);
        const glm::vec3 size = busBox->size;
        const glm::vec3 turned = along.x != 0.f ? glm::vec3(size.z, size.y, size.x) : size;
        const engine::Bounds bus(onLine + glm::vec3(0.f, busBox->center.y, 0.f), turned);
        EXPECT_TRUE(box.ContainsBounds(bus)) << what;
        EXPECT_EQ(zone->tag, std::string(path).find("Pick") != std::string::npos   ? "Pick_Passengers"
                             : std::string(path).find("fuel") != std::string::npos ? "Fuel"
                                                                                   : "Drop_Passengers")
            << what;
      }
      EXPECT_EQ(zones, data[i].fuel ? 3 : 2) << data[i].file;
    }
  }
}

// Full throttle with the wheel held over: the kerbs keep the bus on the road.
TEST_F(LevelSceneTest, KerbsKeepTheBusOnTheRoad) {
  const scenes::LevelData& level = scenes::LoadedLevelContent().cityLevels[0];
  for (float steer : {-1.f, 1.f, 0.25f}) {
    Load("CitySunny");
    engine::CarController* car = engine::CarController::ActivePlayerVehicle();
    ASSERT_NE(car, nullptr);
    car->canControl = true;
    engine::PlayerDriver* driver = car->gameObject().GetComponent<engine::PlayerDriver>();
    driver->SetThrottle(1.f);
    driver->SetSteer(steer);
    float fastest = 0.f;
    for (int i = 0; i < 20 * 60; ++i) {
      e.Step(kFrame);
      fastest = std::max(fastest, car->speed());
      ASSERT_TRUE(level.route.OnRoad(car->transform().position())) << "steer " << steer << " after " << i << " frames";
    }
    EXPECT_GT(fastest, 8.f) << "steer " << steer << ": the bus drove";
  }
}

}  // namespace
