/*
 * Checks which camera counts as main, how far each layer is drawn, where world points land in
 * pixels and what a render leaves in its target. Each test declares its own Engine before making
 * cameras, because AddCamera relies on one being there without taking it as an argument. Rendering
 * is observed through a lambda set as the context's renderer and through the colour and count the
 * target records.
 */
#include "platform/media/camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/media/render_settings.h"
#include "platform/media/render_texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The tag sits on the game object, not on the camera, so a test can change it later. Callers get a
// plain pointer they do not free; a camera is removed by destroying its game object.
Camera* AddCamera(const std::string& name, const std::string& tag = "Untagged") {
  GameObject* go = GameObject::Create(name);
  go->tag = tag;
  return go->AddComponent<Camera>();
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Engine e;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* cine = AddCamera("cine");
  EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras are never main";

  // A disabled component and an inactive game object are separate ways to drop out, and both keep
  // a camera from being main and out of allCameras.
  Camera* off = AddCamera("off", "MainCamera");
  off->SetEnabled(false);
  Camera* hidden = AddCamera("hidden", "MainCamera");
  hidden->gameObject().SetActive(false);
  Camera* player = AddCamera("player", "MainCamera");
  Camera* second = AddCamera("second", "MainCamera");
  EXPECT_EQ(Camera::main(), player);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cine, player, second}));

  player->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // This camera was created before the second one but is enabled after it, so it queues behind it.
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), second) << "order is the order cameras were enabled";
  Destroy(&second->gameObject());
  e.Step(1.0 / 60);
  EXPECT_EQ(Camera::main(), hidden);
  // No frame runs after the tag changes, so main() goes by the tag as it is when asked. This
  // camera was enabled first and therefore wins at once.
  cine->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), cine);
}

TEST(CameraTest, LayerCullDistancesFallBackToTheFarPlane) {
  Engine e;
  Camera* cam = AddCamera("cam");
  cam->farClipPlane = 400.f;
  const float profile[] = {500.f, 350.f, 350.f, 300.f, 150.f};
  for (int i = 0; i < 5; ++i) cam->layerCullDistances[static_cast<std::size_t>(16 + i)] = profile[i];
  cam->layerCullDistances[3] = -5.f;

  struct Case {
    int layer;
    float distance;
  };
  // Layer 0 was never set, layer 3 is negative, and -1 and 32 are outside the layer range: all
  // four get the far plane's 400. Layer 16 asks for 500 and is held to 400, while 17 and 20 keep
  // their own shorter distances.
  const Case cases[] = {{0, 400.f}, {3, 400.f}, {16, 400.f}, {17, 350.f}, {20, 150.f}, {-1, 400.f}, {32, 400.f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(cam->CullDistanceFor(c.layer), c.distance) << "layer " << c.layer;

  // 100 along the view axis, 156 from the camera: inside 150 only when planar.
  const glm::vec3 point{120.f, 0.f, 100.f};
  EXPECT_TRUE(cam->IsWithinCullDistance(point, 20));
  cam->layerCullSpherical = true;
  EXPECT_FALSE(cam->IsWithinCullDistance(point, 20));
  EXPECT_TRUE(cam->IsWithinCullDistance(point, 17));
}

TEST(CameraTest, WorldToScreenPointMapsTheViewOntoItsPixels) {
  Engine e;
  Camera* cam = AddCamera("cam");
  cam->transform().localPosition = {0.f, 2.f, -10.f};
  // Half the height of the view 10 units ahead, about 5.77. A point that far above the axis, and
  // 16/9 as far to the right, is the top right corner of the picture, so pixel y grows upwards.
  const float top = 10.f * std::tan(glm::radians(30.f));  // 60 degree vertical view

  glm::vec3 p = cam->WorldToScreenPoint({0.f, 2.f, 0.f});
  EXPECT_NEAR(p.x, 960.f, 1e-3);
  EXPECT_NEAR(p.y, 540.f, 1e-3);
  // z is the distance in front of the camera in world units, not a depth between 0 and 1.
  EXPECT_NEAR(p.z, 10.f, 1e-4);
  p = cam->WorldToScreenPoint({top * 16.f / 9.f, 2.f + top, 0.f});
  EXPECT_NEAR(p.x, 1920.f, 1e-2);
  EXPECT_NEAR(p.y, 1080.f, 1e-2);

  cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
  cam->viewportRect = {0.5f, 0.f, 0.5f, 1.f};
  // The viewport is a fraction of the target, not of the screen: half of 256 gives a width of 128
  // starting at 128. Screen points include that offset, so the centre lies at 128 + 64 = 192.
  const PixelRect r = cam->pixelRect();
  EXPECT_FLOAT_EQ(r.x, 128.f);
  EXPECT_FLOAT_EQ(r.width, 128.f);
  EXPECT_FLOAT_EQ(r.height, 128.f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0.f, 2.f, 0.f}).x, 192.f, 1e-3);
}

TEST(CameraTest, RenderCountsCallsTheRendererAndFillsItsTarget) {
  Engine e;
  Camera* cam = AddCamera("photo");
  std::vector<Camera*> drawn;
  MediaContext::Current().cameraRenderer = [&](Camera& c) { drawn.push_back(&c); };
  auto target = std::make_shared<RenderTexture>(64, 32);
  cam->targetTexture = target;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {1.f, 0.f, 0.f, 1.f};
  EXPECT_FALSE(target->rendered());

  cam->SetEnabled(false);  // a disabled camera still renders on request
  cam->Render();
  EXPECT_EQ(cam->renderCount(), 1u);
  EXPECT_EQ(drawn, std::vector<Camera*>{cam});
  EXPECT_TRUE(target->rendered());
  EXPECT_EQ(target->contentColor(), cam->backgroundColor);

  RenderSettings::Current().skyColor = {0.f, 0.f, 1.f, 1.f};
  cam->clearFlags = CameraClearFlags::Skybox;
  cam->Render();
  EXPECT_EQ(target->contentColor(), RenderSettings::Current().skyColor);
  cam->clearFlags = CameraClearFlags::Depth;  // keeps what was there
  // Green is set so that a wrongly cleared target would show; the sky colour has to survive this
  // render, which still raises the target's count to three.
  cam->backgroundColor = {0.f, 1.f, 0.f, 1.f};
  cam->Render();
  EXPECT_EQ(target->contentColor(), RenderSettings::Current().skyColor);
  EXPECT_EQ(target->renderCount(), 3u);
}

}  // namespace
}  // namespace engine
