/*
 * Puts GadsmeInit in a scene with two cameras and follows what reaches the in-game advert SDK. One
 * stepped frame starts the SDK with a fixed age, a gender and the assigned camera, and a later
 * phase change swaps the camera.
 */
#include "ads/gadsme_init.h"
#include "ads/in_game_ad_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(AdmobGadsmeInitTest, StartsTheInGameAdvertsWithItsSettingsAndCamera) {
  engine::Engine e;
  e.log.echo = false;
  engine::Camera* main = nullptr;
  engine::Camera* other = nullptr;
  GadsmeInit* init = nullptr;
  e.scenes.RegisterScene("Level", [&](engine::Scene&) {
    main = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    other = engine::GameObject::Create("Cut Scene Camera")->AddComponent<engine::Camera>();
    init = engine::GameObject::Create("Gadsme")->AddComponent<GadsmeInit>();
    init->mainCamera = main;
  });
  e.scenes.LoadScene("Level");
  e.scenes.ProcessLoads();
  e.Step(1.0 / 60.0);

  InGameAdSdk* sdk = InGameAdSdk::Get();
  ASSERT_TRUE(sdk);
  EXPECT_TRUE(sdk->Started());
  EXPECT_EQ(sdk->UserAge(), 21);
  EXPECT_EQ(sdk->UserGender(), InGameAdSdk::Gender::Male);
  EXPECT_EQ(sdk->MainCamera(), main);

  // The start count must stay at 1: a phase change hands the running SDK its new camera and does
  // not start it again.
  init->OnGamePhaseChange(other);
  EXPECT_EQ(sdk->MainCamera(), other);
  EXPECT_EQ(sdk->StartCount(), 1);
}

}  // namespace
}  // namespace game::testing
