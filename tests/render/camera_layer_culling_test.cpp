/*
 * Checks how device memory selects a set of cull distances and how those reach the cameras of a
 * scene. The order matters in each test: memory is set first, then the cameras are made, then the
 * culling component, which applies its distances as it wakes, without a frame being stepped.
 * Cameras made later are untouched. The profile name is asked for separately, and that call also
 * switches the advertising boards.
 */
#include "render/camera_layer_culling.h"

#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "render_test_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace game::test {
namespace {

using Distances = CameraLayerCulling::LayerDistances;

// Places the five profile values on layers 16 to 20 and leaves the other layers at 0, which means
// no limit of their own; the High profile's last value, 150, lands on layer 20.
Distances Expected(std::array<float, 5> profile) {
  Distances d{};
  for (std::size_t i = 0; i < profile.size(); ++i) d[16 + i] = profile[i];
  return d;
}

class CameraLayerCullingTest : public RenderTest {
 protected:
  // The culling component woken in a batch, as a scene builder makes it,
  // after the cameras of its scene.
  CameraLayerCulling* BuildCulling(bool spherical = false) {
    // The batch holds back waking until it goes out of scope on return. That lets the spherical
    // flag be set after the component is added and still count, and the caller gets a component
    // that has already done its work.
    engine::BuildBatch batch;
    auto* culling = AddTo<CameraLayerCulling>("CameraLayerCulling");
    culling->useSphericalCulling = spherical;
    return culling;
  }
};

TEST_F(CameraLayerCullingTest, MemorySizePicksTheProfileAndItsName) {
  struct Case {
    int memoryMB;
    std::array<float, 5> profile;
    const char* name;
    bool boardsOn;
  };
  // Each limit belongs to the lower profile: 3000 is still Very Low and 3001 is Low, and the same
  // holds at 4000 and 6000.
  const Case cases[] = {
      {0, {150, 100, 100, 80, 50}, "Very Low", false},  // unknown memory
      {2048, {150, 100, 100, 80, 50}, "Very Low", false},
      {3000, {150, 100, 100, 80, 50}, "Very Low", false},
      {3001, {250, 200, 200, 150, 75}, "Low", false},
      {4000, {250, 200, 200, 150, 75}, "Low", false},
      {4001, {350, 300, 300, 220, 100}, "Medium", true},
      {6000, {350, 300, 300, 220, 100}, "Medium", true},
      {6001, {500, 350, 350, 300, 150}, "High", true},
      {32768, {500, 350, 350, 300, 150}, "High", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memoryMB);
    // Each row needs a new engine, because the component reads the memory size when it wakes.
    // Pointers from the previous row are dead after this.
    Reset();
    SetMemoryMB(c.memoryMB);
    auto* camera = AddTo<engine::Camera>("Main Camera");
    CameraLayerCulling* culling = BuildCulling();
    EXPECT_EQ(camera->layerCullDistances, Expected(c.profile));

    engine::GameObject* gadsme = engine::GameObject::Create("gadsme");
    engine::GameObject* busGadsme = engine::GameObject::Create("busGadsme");
    engine::GameObject* levelBoard = engine::GameObject::Create("levelGadsme");
    // The boards start switched off, so the Medium and High rows can pass only if something turned
    // them on.
    for (engine::GameObject* board : {gadsme, busGadsme, levelBoard}) board->SetActive(false);
    culling->gadsme = gadsme;
    culling->busGadsme = busGadsme;
    // The board of the level in play, as the level scene hands it over.
    culling->levelInPlayBoard = [levelBoard] { return levelBoard; };

    // This call has to come before the board checks: the boards were handed over after the
    // component woke and no frame runs, so the switching happens here.
    EXPECT_EQ(culling->GetProfileName(), c.name);
    for (engine::GameObject* board : {gadsme, busGadsme, levelBoard})
      EXPECT_EQ(board->activeSelf(), c.boardsOn) << board->name;
  }
}

TEST_F(CameraLayerCullingTest, EveryCameraOfTheLoadedScenesIncludingInactiveOnesIsSetOnce) {
  SetMemoryMB(8192);
  auto* main = AddTo<engine::Camera>("Main Camera");
  auto* cinematic = AddTo<engine::Camera>("cineCam");
  // Two ways of being off are covered: this camera's whole object is inactive, while the next one
  // has only its component disabled.
  cinematic->gameObject().SetActive(false);
  auto* off = AddTo<engine::Camera>("topDownCam");
  off->SetEnabled(false);
  BuildCulling(true);

  for (engine::Camera* camera : {main, cinematic, off}) {
    EXPECT_EQ(camera->layerCullDistances, Expected({500, 350, 350, 300, 150})) << camera->gameObject().name;
    EXPECT_TRUE(camera->layerCullSpherical) << camera->gameObject().name;
  }
  // The distances now decide what is drawn: a far tree on layer 20 is culled,
  // the same tree on an unlimited layer is not.
  EXPECT_FALSE(main->IsWithinCullDistance({0, 0, 200}, 20));
  EXPECT_TRUE(main->IsWithinCullDistance({0, 0, 200}, 0));

  auto* later = AddTo<engine::Camera>("LaterCamera");
  Frames(2);
  EXPECT_EQ(later->layerCullDistances, Distances{}) << "cameras made afterwards keep their own distances";
  EXPECT_FALSE(later->layerCullSpherical);
}

TEST_F(CameraLayerCullingTest, SphericalCullingMeasuresInEveryDirection) {
  SetMemoryMB(8192);
  auto* axis = AddTo<engine::Camera>("AxisCamera");
  BuildCulling(false);
  EXPECT_FALSE(axis->layerCullSpherical);
  // 140 ahead and 100 to the side: along the view axis within layer 20's 150,
  // as a sphere (172 away) beyond it.
  const glm::vec3 point{100.f, 0.f, 140.f};
  EXPECT_TRUE(axis->IsWithinCullDistance(point, 20));

  Reset();
  SetMemoryMB(8192);
  auto* sphere = AddTo<engine::Camera>("SphereCamera");
  BuildCulling(true);
  EXPECT_TRUE(sphere->layerCullSpherical);
  EXPECT_FALSE(sphere->IsWithinCullDistance(point, 20));
}

TEST_F(CameraLayerCullingTest, NoServicesMeansUnknownMemoryAndTheLightestProfile) {
  {
    // The new engine becomes the current one, so the objects created below belong to it and find
    // no platform services.
    engine::Engine bare;
    bare.log.echo = false;
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    {
      // The inner scope ends the batch, so the component has woken before the distances are
      // compared.
      engine::BuildBatch batch;
      engine::GameObject::Create("CameraLayerCulling")->AddComponent<CameraLayerCulling>();
    }
    EXPECT_EQ(camera->layerCullDistances, Expected({150, 100, 100, 80, 50}));
    // The fixture's Logged reads the fixture engine's log, so this engine's lines are searched by
    // hand.
    bool warned = false;
    for (const engine::LogLine& line : bare.log.TakeLines())
      warned |= line.text.find("device memory unknown") != std::string::npos;
    EXPECT_TRUE(warned);
  }
  // The fixture's engine has to be made current again once the bare one is gone.
  engine->MakeCurrent();
}

}  // namespace
}  // namespace game::test
