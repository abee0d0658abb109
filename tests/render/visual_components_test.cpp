/*
 * Runs small visual components for a few frames and checks the texture offsets or transforms they
 * produce. The texture tests use a long 0.1 s step so that offsets come out as round numbers. The
 * others place a camera, a bus or a coin by hand and compare directions and positions within a
 * small tolerance.
 */
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "render/animated_uvs.h"
#include "render/animationtexture.h"
#include "render/bill_board.h"
#include "render/rotate_game_object.h"
#include "render/shadow.h"
#include "render_test_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace game::test {
namespace {

constexpr double kFrame = 0.1;

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(RenderTest, AnimatedUVsScrollsItsRenderersOwnMaterial) {
  auto shared = std::make_shared<engine::Material>("Water");
  auto* renderer = AddTo<engine::MeshRenderer>("River");
  renderer->SetSharedMaterial(shared);
  auto* uvs = renderer->gameObject().AddComponent<AnimatedUVs>();
  // Four frames of 0.1 s at 0.5 per second give 0.2.
  Frames(4, kFrame);  // frame time x (0, 0.5) each frame
  ExpectNear(uvs->uvOffset, {0.f, 0.2f});
  ExpectNear(renderer->material().mainTextureOffset, {0.f, 0.2f});
  // The shared material must not move, or other renderers using it would scroll as well.
  ExpectNear(shared->mainTextureOffset, {0.f, 0.f});
}

TEST_F(RenderTest, AnimationtextureMovesOneMaterialWhileItsRendererIsEnabled) {
  auto* renderer = AddTo<engine::MeshRenderer>("Belt");
  renderer->sharedMaterials = {std::make_shared<engine::Material>("Frame"), std::make_shared<engine::Material>("Belt")};
  auto* anim = renderer->gameObject().AddComponent<Animationtexture>();
  // Picks the second of the two materials; the first has to stay still.
  anim->matNum = 1;
  Frames(2, kFrame);
  ExpectNear(renderer->material(1).mainTextureOffset, {-0.1f, 0.f});
  ExpectNear(renderer->material(0).mainTextureOffset, {0.f, 0.f});

  renderer->SetEnabled(false);
  Frames(2, kFrame);
  // The component's own offset keeps growing while the renderer is off, from -0.1 after two frames
  // to -0.2 after four. Only the write to the material stops.
  ExpectNear(anim->uvOffset, {-0.2f, 0.f});
  // Held while the renderer is off.
  ExpectNear(renderer->material(1).mainTextureOffset, {-0.1f, 0.f});
}

TEST_F(RenderTest, BillBoardFacesTheWayOfTheMainCamera) {
  auto* camera = AddTo<engine::Camera>("Main Camera");
  // The sign is given no camera, so the tag is what marks this one as the main camera.
  camera->gameObject().tag = engine::Camera::kMainCameraTag;
  camera->transform().SetEulerAngles({10.f, 135.f, 0.f});
  auto* sign = AddTo<BillBoard>("Sign");
  Frames(1);
  ExpectNear(sign->transform().forward(), camera->transform().forward());
}

TEST_F(RenderTest, ShadowLeavesItsParentAndFollowsTheTargetsHeadingOnly) {
  engine::GameObject* bus = engine::GameObject::Create("Bus");
  bus->transform().SetPosition({10.f, 2.f, -4.f});
  auto* shadow = engine::GameObject::Create("BusShadow", bus)->AddComponent<Shadow>();
  shadow->target = bus;
  shadow->offset = {0.f, -1.9f, 0.f};
  Frames(1);
  EXPECT_EQ(shadow->gameObject().parent(), nullptr);
  // The offset is added to the target's world position: 2 - 1.9 = 0.1 in height.
  ExpectNear(shadow->transform().position(), {10.f, 0.1f, -4.f});

  bus->transform().SetEulerAngles({20.f, 90.f, 0.f});  // climbing a hill while turned right
  bus->transform().SetPosition({12.f, 3.f, -4.f});
  Frames(1);
  ExpectNear(shadow->transform().position(), {12.f, 1.1f, -4.f});
  // A yaw of 90 degrees turns forward from +Z to +X. The 20 degree pitch would give forward a
  // vertical part, so a zero there shows it was dropped.
  ExpectNear(shadow->transform().forward(), {1.f, 0.f, 0.f});
}

TEST_F(RenderTest, RotateGameObjectTurnsAboutTheFirstChosenAxisEachFrame) {
  auto* coin = AddTo<RotateGameObject>("Coin");
  coin->rotateY = true;
  coin->rotateZ = true;
  coin->rotateSpeed = 30.f;
  // The speed is in degrees per frame, not per second: 3 frames x 30 = 90 degrees, although only
  // 0.05 s passes.
  Frames(3);
  ExpectNear(coin->transform().forward(), {1.f, 0.f, 0.f});
  // Up is unchanged, so the turn was about Y alone and the Z flag had no effect.
  ExpectNear(coin->transform().up(), {0.f, 1.f, 0.f});
}

}  // namespace
}  // namespace game::test
