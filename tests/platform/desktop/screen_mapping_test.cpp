#include "platform/desktop/screen_mapping.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScreenMappingTest, FlipsYAndScalesPointsToPixels) {
  // A 1280x720 window: the top-left point is the top of the screen.
  EXPECT_EQ(WindowToScreen({0.f, 0.f}, {1280, 720}, {1280, 720}), glm::vec2(0.f, 720.f));
  EXPECT_EQ(WindowToScreen({1280.f, 720.f}, {1280, 720}, {1280, 720}), glm::vec2(1280.f, 0.f));
  EXPECT_EQ(WindowToScreen({100.f, 20.f}, {1280, 720}, {1280, 720}), glm::vec2(100.f, 700.f));
  // High-DPI: twice the pixels per point.
  EXPECT_EQ(WindowToScreen({100.f, 20.f}, {1280, 720}, {2560, 1440}), glm::vec2(200.f, 1400.f));
  // A window with no size yet does not divide by zero.
  EXPECT_EQ(WindowToScreen({5.f, 5.f}, {0, 0}, {0, 0}), glm::vec2(5.f, -5.f));
  EXPECT_EQ(TouchToScreen({0.25f, 0.f}, {800, 600}), glm::vec2(200.f, 600.f));
}

TEST(ScreenMappingTest, WindowPointReachesTheCanvasPointUnderIt) {
  Engine engine;
  engine.MakeCurrent();
  EventSystem& events = EventSystem::Install(engine);
  events.SetScreenSize({1280.f, 720.f});
  GameObject* root = GameObject::Create("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  // The 1920x1080 layout scaled to a 1280x720 window: the window's bottom-right
  // corner is the canvas's (1920, 0), its centre the canvas's centre.
  const glm::vec2 corner = canvas->ScreenToCanvas(WindowToScreen({1280.f, 720.f}, {1280, 720}, {1280, 720}));
  EXPECT_NEAR(corner.x, 1920.f, 1e-3f);
  EXPECT_NEAR(corner.y, 0.f, 1e-3f);
  const glm::vec2 centre = canvas->ScreenToCanvas(WindowToScreen({640.f, 360.f}, {1280, 720}, {1280, 720}));
  EXPECT_NEAR(centre.x, 960.f, 1e-3f);
  EXPECT_NEAR(centre.y, 540.f, 1e-3f);
}

}  // namespace
}  // namespace engine
