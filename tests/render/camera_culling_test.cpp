/*
 * Builds cameras and a culling component in a bare scene, steps one frame, and compares the
 * per-layer distances and far plane left on the cameras. CameraCulling works from a list of
 * cameras filled in by the test, while MyLayerCulling works on the camera of its own object.
 * CameraCulling's fields are set after it is added and before the frame, so they have to be read
 * during that frame.
 */
#include "render/camera_culling.h"

#include "platform/media/camera.h"
#include "render/my_layer_culling.h"
#include "render_test_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace game::test {
namespace {

using Distances = std::array<float, engine::Camera::kLayerCount>;

TEST_F(RenderTest, CameraCullingGivesEveryListedCameraTheDefaultWithItsExceptions) {
  auto* road = AddTo<engine::Camera>("RoadCamera");
  auto* mirror = AddTo<engine::Camera>("MirrorCamera");
  auto* gone = AddTo<engine::Camera>("GoneCamera");
  auto* culling = AddTo<Kestle::CameraCulling>("CameraCulling");
  culling->cameras = {road, gone, mirror};
  culling->defaultDistance = 800.f;
  // Layers -1 and 32 must be ignored, so no 5 appears in the expected array, while the end layers
  // 0 and 31 must be accepted.
  culling->layerDatas = {{16, 120.f}, {-1, 5.f}, {32, 5.f}, {20, 60.f}, {16, 90.f}, {0, 400.f}, {31, 10.f}};
  // The destroyed camera sits between two live ones, so the component has to skip it and still
  // reach the mirror.
  engine::Destroy(&gone->gameObject());
  Frames(1);

  Distances expected;
  expected.fill(800.f);
  expected[0] = 400.f;
  expected[16] = 90.f;  // the later entry wins
  expected[20] = 60.f;
  expected[31] = 10.f;
  EXPECT_EQ(culling->layerCullDistances, expected);
  for (engine::Camera* camera : {road, mirror}) {
    EXPECT_FLOAT_EQ(camera->farClipPlane, 800.f);
    EXPECT_EQ(camera->layerCullDistances, expected);
  }
  // Each camera holds its own copy.
  road->layerCullDistances[16] = 1.f;
  EXPECT_FLOAT_EQ(mirror->layerCullDistances[16], 90.f);
}

TEST_F(RenderTest, CameraCullingWithoutCamerasTouchesNothing) {
  auto* camera = AddTo<engine::Camera>("RoadCamera");
  auto* culling = AddTo<Kestle::CameraCulling>("CameraCulling");
  culling->layerDatas = {{16, 120.f}};
  Frames(1);
  // With no cameras listed, even the component's own array stays zero despite the layer 16 entry.
  EXPECT_EQ(culling->layerCullDistances, Distances{});
  EXPECT_EQ(camera->layerCullDistances, Distances{});
  EXPECT_FLOAT_EQ(camera->farClipPlane, 1000.f);
}

TEST_F(RenderTest, MyLayerCullingSetsTheStandardDistancesOnItsOwnCamera) {
  auto* camera = AddTo<engine::Camera>("Main Camera");
  // A value other than the default 1000 shows that the far plane is left alone.
  camera->farClipPlane = 700.f;
  camera->gameObject().AddComponent<MyLayerCulling>();
  auto* other = AddTo<engine::Camera>("OtherCamera");
  Frames(1);

  Distances expected{};
  expected[16] = 500.f;
  expected[17] = 350.f;
  expected[18] = 350.f;
  expected[19] = 300.f;
  expected[20] = 150.f;
  EXPECT_EQ(camera->layerCullDistances, expected);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 700.f);
  EXPECT_EQ(other->layerCullDistances, Distances{});
}

TEST_F(RenderTest, MyLayerCullingWithoutACameraWarnsAndCarriesOn) {
  AddTo<MyLayerCulling>("NoCamera");
  Frames(1);
  EXPECT_TRUE(Logged("no camera on this object"));
}

}  // namespace
}  // namespace game::test
