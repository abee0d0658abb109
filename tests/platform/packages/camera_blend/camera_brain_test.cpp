/*
 * Checks which virtual camera the brain shows and how it moves from one to the next. The fixture
 * sets up two cameras 20 units apart with different views, so a position between 0 and 20 tells
 * how far a blend has come. Tests change priorities, enabled states or targets and then run
 * frames, because the brain acts on such changes when the engine steps.
 */
#include "platform/packages/camera_blend/camera_brain.h"

#include "camera_blend_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/virtual_camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using camtest::Near;

class CameraBrainTest : public ::testing::Test, public camtest::CameraScene {
 protected:
  // A keeps the default priority, which beats B's 5, so A is shown first. Blends take 2 s unless a
  // test changes that.
  CameraBrainTest() {
    a = AddCamera("A", {0, 0, 0}, 0.f, 50.f);
    b = AddCamera("B", {20, 0, 0}, 90.f, 70.f);
    b->priority = 5;
    brain->defaultBlend = {BlendCurve::EaseInOut, 2.f};
  }
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, CutsToTheFirstCameraThenBlendsWhenPrioritiesChange) {
  Advance(0.5);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_TRUE(Near(Shown(), {0, 0, 0}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);

  b->priority = 20;
  Advance(camtest::kFrame);
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_TRUE(Near(Shown(), {0, 0, 0})) << "a blend starts from what was shown";
  // One second is half of the blend, and easing leaves the midpoint unchanged: x is halfway from 0
  // to 20 and the field of view halfway from 50 to 70.
  Advance(1.0);
  EXPECT_TRUE(Near(Shown(), {10, 0, 0}, 0.01f)) << "half way, eased";
  EXPECT_NEAR(camera->fieldOfView, 60.f, 0.1f);
  Advance(1.1);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_TRUE(Near(Shown(), {20, 0, 0}));
  EXPECT_TRUE(Near(camera->transform().forward(), {1, 0, 0}));

  // Switched off, the winner hands back; a switch in mid-blend starts from what is shown.
  b->gameObject().SetActive(false);
  Advance(1.0);
  EXPECT_TRUE(brain->isBlending());
  const glm::vec3 midway = Shown();
  // B wins again while the view is on its way back to A. One frame later the view is still close
  // to where it was, instead of jumping to either camera's place.
  b->gameObject().SetActive(true);
  Advance(camtest::kFrame);
  EXPECT_TRUE(Near(Shown(), midway, 0.05f));
  Advance(3.0);
  EXPECT_TRUE(Near(Shown(), {20, 0, 0}));
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheLastEnabledAndListChildrenNeverShowAlone) {
  b->priority = 10;
  brain->defaultBlend.curve = BlendCurve::Cut;
  Advance(0.1);
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  // Switching A off and on makes it the last one enabled, which decides the tie B had won by being
  // created later.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Advance(0.1);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  EXPECT_TRUE(Near(Shown(), {0, 0, 0})) << "a cut blends nothing";

  GameObject* list = GameObject::Create("gateCamBlend");
  list->AddComponent<BlendListCamera>()->priority = 1;
  // Its priority of 100 would beat the others, but a child of a list is not a candidate by itself,
  // and the list's own priority of 1 loses to A.
  AddCamera("door", {5, 5, 5}, 0.f, 60.f, list)->priority = 100;
  Advance(0.1);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
}

TEST_F(CameraBrainTest, BlendsInGameTimeUnlessToldOtherwise) {
  Advance(0.1);
  b->priority = 20;
  Time::SetTimeScale(0.f);
  Advance(1.0);
  EXPECT_TRUE(Near(Shown(), {0, 0, 0}));
  // The frozen second did not count: from here one real second brings the 2 s blend exactly to its
  // middle.
  brain->ignoreTimeScale = true;
  Advance(1.0);
  EXPECT_TRUE(Near(Shown(), {10, 0, 0}, 0.01f));
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsMoveTheVirtualCamera) {
  GameObject* bus = GameObject::Create("bus");
  bus->transform().SetPosition({0, 0, 50});
  bus->transform().SetEulerAngles({0, 90, 0});
  a->follow = bus;
  a->followOffset = {0, 2, -10};  // behind, in the bus's space
  Advance(0.1);
  // Turned by 90 degrees, the bus faces +X, so 10 behind it is 10 towards -X: (0, 0, 50) plus
  // (-10, 2, 0). The camera takes over the bus's heading as well.
  EXPECT_TRUE(Near(Shown(), {-10, 2, 50}));
  EXPECT_TRUE(Near(camera->transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(a->transform().position(), {-10, 2, 50})) << "its own transform follows too";

  // Following has to end before the position is set, or the next frame would move the camera back
  // behind the bus.
  a->follow = nullptr;
  a->transform().SetPosition({0, 0, 0});
  a->lookAt = bus;
  Advance(0.1);
  EXPECT_TRUE(Near(camera->transform().forward(), {0, 0, 1}));
  // The camera still has the bus as its target here; the frames that follow must cope with it
  // being gone and leave the camera in place.
  Destroy(bus);
  Advance(0.1);
  EXPECT_TRUE(Near(Shown(), {0, 0, 0})) << "a destroyed target is let go";
}

}  // namespace
}  // namespace engine
