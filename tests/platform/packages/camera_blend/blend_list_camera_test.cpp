#include "platform/packages/camera_blend/blend_list_camera.h"

#include "camera_blend_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/packages/camera_blend/virtual_camera.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

using camtest::Near;

// Three shots: hold 1 s, blend 2 s, hold 1 s, blend 2 s, then the last stays.
class BlendListTest : public ::testing::Test, public camtest::CameraScene {
 protected:
  BlendListTest() {
    GameObject* go = GameObject::Create("startBlendList");
    list = go->AddComponent<BlendListCamera>();
    list->steps = {{1.f, {BlendCurve::EaseInOut, 2.f}}, {1.f, {BlendCurve::EaseInOut, 2.f}}};
    first = AddCamera("cam 0", {0, 0, 0}, 0.f, 40.f, go);
    AddCamera("cam 1", {10, 0, 0}, 90.f, 60.f, go);
    AddCamera("cam 2", {10, 0, 10}, 180.f, 80.f, go);
    go->SetActive(false);
  }
  BlendListCamera* list = nullptr;
  VirtualCamera* first = nullptr;
};

TEST_F(BlendListTest, HoldsThenEasesIntoEachChildAndEndsOnTheLast) {
  // The level moves the first shot to where the driving view is, then shows the list.
  first->transform().SetPosition({0, 0, -4});
  list->gameObject().SetActive(true);

  struct Moment {
    double at;
    glm::vec3 shown;
    float fov;
    bool blending;
  };
  // Eased: a quarter into a blend is 15.6% of the way, half is half.
  const std::vector<Moment> moments = {
      {0.5, {0, 0, -4}, 40.f, false},  {1.5, {1.5625f, 0, -3.375f}, 43.125f, true},
      {2.0, {5, 0, -2}, 50.f, true},   {3.5, {10, 0, 0}, 60.f, false},
      {5.0, {10, 0, 5}, 70.f, true},   {20.0, {10, 0, 10}, 80.f, false},
  };
  for (const Moment& m : moments) {
    AdvanceTo(m.at);
    SCOPED_TRACE(m.at);
    EXPECT_TRUE(Near(Shown(), m.shown, 0.02f));
    EXPECT_NEAR(camera->fieldOfView, m.fov, 0.05f);
    EXPECT_EQ(list->isBlending(), m.blending);
    EXPECT_FALSE(brain->isBlending()) << "the list blends, the brain just shows it";
  }
  EXPECT_TRUE(Near(camera->transform().forward(), {0, 0, -1}));
  EXPECT_EQ(brain->activeVirtualCamera(), list);
}

TEST_F(BlendListTest, EachEnablePlaysFromTheFirstChildAndLoopGoesRound) {
  list->gameObject().SetActive(true);
  AdvanceTo(4.0);
  list->gameObject().SetActive(false);
  list->gameObject().SetActive(true);
  Advance(0.5);
  EXPECT_TRUE(Near(Shown(), {0, 0, 0}));

  // Stop freezes the shot mid-blend.
  Advance(1.5);
  list->Stop();
  const glm::vec3 frozen = Shown();
  Advance(3.0);
  EXPECT_TRUE(Near(Shown(), frozen));

  // Looping, the last shot holds and blends back to the first: 9 s a round.
  list->loop = true;
  list->steps.push_back({1.f, {BlendCurve::Linear, 2.f}});
  list->Play();
  Advance(9.5);
  EXPECT_TRUE(Near(Shown(), {0, 0, 0}, 0.02f));
}

TEST_F(BlendListTest, BadStepsAndNoChildrenAreLoggedAndShownAsCuts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  list->steps = {{nan, {BlendCurve::EaseInOut, -1.f}}, {0.f, {BlendCurve::Cut, 5.f}}};
  list->gameObject().SetActive(true);
  Advance(0.1);
  EXPECT_TRUE(Near(Shown(), {10, 0, 10})) << "no hold and no blend: straight to the last";

  GameObject* empty = GameObject::Create("empty list");
  empty->transform().SetPosition({3, 3, 3});
  empty->AddComponent<BlendListCamera>()->priority = 50;
  Advance(0.1);
  EXPECT_TRUE(Warned("has no child cameras"));
  Advance(0.1);
  EXPECT_FALSE(Warned("has no child cameras")) << "once";
}

}  // namespace
}  // namespace engine
