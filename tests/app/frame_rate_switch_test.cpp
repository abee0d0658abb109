// The tester's frame-rate key shows every scene's counter, a scene loaded
// later shows its own at once, and a second press hides them again.

#include "app/frame_rate_switch.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

namespace {

// A scene with its counter hidden under a canvas, as the builders make it.
void BuildSceneWithCounter(engine::Scene&) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::GameObject::Create("FrameRate", canvas)->SetActive(false);
}

TEST(FrameRateSwitch, ShowsTheCountersOfEverySceneAndFollowsNewOnes) {
  engine::Engine e;
  e.log.echo = false;
  e.scenes.RegisterScene("Menu", BuildSceneWithCounter);
  e.scenes.RegisterScene("Level", BuildSceneWithCounter);
  ASSERT_TRUE(e.scenes.LoadScene("Menu"));
  e.scenes.ProcessLoads();

  app::FrameRateSwitch rate;
  rate.Follow(e);
  EXPECT_FALSE(e.FindGameObject("Canvas/FrameRate")->activeSelf()) << "hidden until asked for";
  rate.Toggle(e);
  EXPECT_TRUE(e.FindGameObject("Canvas/FrameRate")->activeSelf());

  ASSERT_TRUE(e.scenes.LoadScene("Level"));
  e.scenes.ProcessLoads();
  e.Step(1.0 / 60.0);
  rate.Follow(e);
  EXPECT_EQ(e.scenes.GetActiveScene()->name(), "Level");
  EXPECT_TRUE(e.FindGameObject("Canvas/FrameRate")->activeSelf()) << "the new scene's counter follows";

  rate.Toggle(e);
  EXPECT_FALSE(e.FindGameObject("Canvas/FrameRate", true)->activeSelf());
}

}  // namespace
