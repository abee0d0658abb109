// Small UI components that follow something else: a subtitle's backing fades
// with its text, a slider shows its value in per cent, and a banner area keeps
// its size in screen points.

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render/screen_point_size.h"
#include "render/slider_value_text.h"
#include "render/text_backing.h"
#include "render_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The canvas is stretched over its parent area and serves as parent for the objects under test.
// Call it from a test body, once the fixture's SetUp has made the engine.
engine::GameObject* CanvasObject() {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  return canvas;
}

// One text and one image serve all the rows in turn, so each row sets both the words and the
// alpha, leaving nothing over from the row before.
TEST_F(RenderTest, ASubtitleBackingFadesWithItsText) {
  engine::GameObject* canvas = CanvasObject();
  auto* text = engine::GameObject::Create("line", canvas)->AddComponent<engine::Text>();
  auto* image = engine::GameObject::Create("backing", canvas)->AddComponent<engine::Image>();
  auto* backing = image->gameObject().AddComponent<TextBacking>();
  backing->text = text;
  backing->backing = image;
  const struct {
    const char* words;
    float textAlpha;
    // The expected backing alpha is 0.55 times the text's: 0.5 gives 0.275. Empty words give 0
    // even at full text alpha, so no bare box is left on screen.
    float backingAlpha;
  } cases[] = {{"", 1.f, 0.f}, {"Hold on", 1.f, 0.55f}, {"Hold on", 0.5f, 0.275f}, {"Hold on", 0.f, 0.f}};
  for (const auto& c : cases) {
    text->text = c.words;
    text->color.a = c.textAlpha;
    // The backing follows in the engine's step, so the new alpha can be read only after a frame.
    Frames(1);
    EXPECT_NEAR(image->color.a, c.backingAlpha, 1e-4f) << c.words << " at " << c.textAlpha;
  }
}

TEST_F(RenderTest, ASliderShowsItsValueInPerCent) {
  engine::GameObject* canvas = CanvasObject();
  auto* slider = engine::GameObject::Create("volume", canvas)->AddComponent<engine::Slider>();
  auto* text = engine::GameObject::Create("Value", canvas)->AddComponent<engine::Text>();
  auto* shows = slider->gameObject().AddComponent<SliderValueText>();
  shows->slider = slider;
  shows->text = text;
  // Setting the value without notice means the label has to pick it up from the slider itself
  // during the next frame.
  slider->SetValueWithoutNotify(0.8f);  // as the settings panel loads the saved volume
  Frames(1);
  EXPECT_EQ(text->text, "80%");
  // Zero has to read "0%", not an empty label.
  slider->SetValue(0.f);
  Frames(1);
  EXPECT_EQ(text->text, "0%");
}

TEST_F(RenderTest, ABannerAreaKeepsItsSizeInScreenPoints) {
  engine::GameObject* canvas = CanvasObject();
  auto* area = engine::GameObject::Create("area", canvas);
  area->AddComponent<engine::RectTransform>();
  auto* size = area->AddComponent<ScreenPointSize>();
  // The size wanted on screen; the component turns it into canvas units. At a scale factor of 0.5,
  // for example, 320 x 50 points would need a sizeDelta of 640 x 100.
  size->points = {320.f, 50.f};
  auto& events = engine::EventSystem::Install(*engine);
  // Two 16:9 screens and a 4:3 one; the new size is set before the frame in which the component
  // adapts to it.
  for (const glm::vec2 screen : {glm::vec2{1920.f, 1080.f}, glm::vec2{1280.f, 720.f}, glm::vec2{800.f, 600.f}}) {
    events.SetScreenSize(screen);
    Frames(1);
    const glm::vec2 canvasUnits = area->GetComponent<engine::RectTransform>()->sizeDelta;
    const float scale = canvas->GetComponent<engine::Canvas>()->scaleFactor();
    // Canvas units times the scale factor give screen points again, so the product must stay the
    // same on every screen.
    EXPECT_NEAR(canvasUnits.x * scale, 320.f, 0.01f);
    EXPECT_NEAR(canvasUnits.y * scale, 50.f, 0.01f);
  }
}

}  // namespace
}  // namespace game::test
