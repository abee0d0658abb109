/*
 * Checks the world box of a mesh under its transforms, the split between shared and own materials,
 * and the fog formula for each mode tried. The material test relies on order: asking for a
 * renderer's own material changes what that renderer holds, and each log check consumes the lines
 * written so far.
 */
#include "platform/media/mesh_renderer.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/media/render_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

using media_test::Logged;

// Compares with a small tolerance, because a 90 degree rotation leaves rounding errors where exact
// zeros are expected.
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(MeshRendererTest, BoundsFollowTheTransform) {
  Engine e;
  GameObject* parent = GameObject::Create("block");
  parent->transform().localPosition = {10.f, 0.f, 0.f};
  GameObject* pole = GameObject::Create("pole", parent);
  auto* r = pole->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveMesh::Cylinder;  // 1 x 2 x 1
  pole->transform().localScale = {1.f, 1.5f, 1.f};
  pole->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // 3 long, lying along X
  const MeshRenderer::Bounds b = r->bounds();
  ExpectVec(b.center, {10.f, 0.f, 0.f});
  ExpectVec(b.size, {3.f, 1.f, 1.f});
  // The box reaches 1.5 either way along X and 0.5 along Y and Z from the centre the parent gives
  // it. X therefore ends at 11.5, which takes in 11.4, while 0.6 along Y is outside.
  EXPECT_TRUE(b.Contains({11.4f, 0.4f, 0.4f}));
  EXPECT_FALSE(b.Contains({10.f, 0.6f, 0.f}));

  r->mesh = PrimitiveMesh::Plane;
  pole->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
  pole->transform().localScale = glm::vec3(1.f);
  // A plane is flat, so its box has no height.
  ExpectVec(r->bounds().size, {10.f, 0.f, 10.f});
}

TEST(MeshRendererTest, MaterialGivesThisRendererItsOwnCopy) {
  Engine e;
  e.log.echo = false;
  auto water = std::make_shared<Material>("Water");
  water->mainTextureName = "waves";
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(water);
  b->SetSharedMaterial(water);

  // The first call swaps the shared material for a copy held by this renderer, and later calls
  // return that same object. Writes through it leave the original and the other renderer alone.
  Material& own = a->material();
  own.mainTextureOffset = {0.f, 0.5f};
  EXPECT_EQ(&a->material(), &own) << "the copy is made once";
  EXPECT_EQ(own.name, "Water (Instance)");
  EXPECT_EQ(own.mainTextureName, "waves");
  EXPECT_EQ(water->mainTextureOffset, glm::vec2(0.f));
  EXPECT_EQ(b->sharedMaterial(), water);

  // A renderer without a material is given one on the first call, and it then shows up as its
  // shared material too.
  auto* bare = GameObject::Create("bare")->AddComponent<MeshRenderer>();
  bare->material().color = {1.f, 0.f, 0.f, 1.f};
  ASSERT_NE(bare->sharedMaterial(), nullptr);
  EXPECT_EQ(bare->sharedMaterial()->color, glm::vec4(1.f, 0.f, 0.f, 1.f));

  a->material(3).color = glm::vec4(0.f);  // no such material: a spare takes it
  EXPECT_TRUE(Logged(e, "no material 3", LogLevel::Error));
  // The earlier check consumed the first error, so a repeated message would be seen here.
  a->material(3);
  EXPECT_FALSE(Logged(e, "no material 3", LogLevel::Error)) << "said once";
  EXPECT_EQ(a->sharedMaterials.size(), 1u);
}

TEST(RenderSettingsTest, FogFactorFollowsTheMode) {
  Engine e;
  RenderSettings& rs = RenderSettings::Current();
  EXPECT_FLOAT_EQ(rs.FogFactor(1000.f), 1.f) << "no fog by default";
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 100.f;
  rs.fogEndDistance = 300.f;
  EXPECT_FLOAT_EQ(rs.FogFactor(50.f), 1.f);
  // Linear fog is the share of the range still ahead: (300 - 200) / (300 - 100) = 0.5, held at 1
  // before the start and at 0 past the end.
  EXPECT_FLOAT_EQ(rs.FogFactor(200.f), 0.5f);
  EXPECT_FLOAT_EQ(rs.FogFactor(400.f), 0.f);
  rs.fogMode = FogMode::Exponential;
  rs.fogDensity = 0.01f;
  EXPECT_NEAR(rs.FogFactor(100.f), std::exp(-1.f), 1e-6);

  // Building a second engine makes its settings the current ones; rs still refers to those of the
  // first.
  Engine other;  // each engine keeps its own sky and fog
  EXPECT_FALSE(RenderSettings::Current().fog);
}

}  // namespace
}  // namespace engine
