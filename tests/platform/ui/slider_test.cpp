/*
 * Drives a Slider both through its setters and through the pointer, checking its value and the
 * notifications it sends. The fixture's listener appends each notified value to a list, so the
 * tests see how often the slider reported a change as well as the final value.
 */
#include "platform/ui/slider.h"

#include "ui_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

using uitest::Place;
using uitest::UiScene;

// The slide area stretches over the whole track, so a pointer at x gives (x - 100) / 200 before
// clamping.
class UiSliderTest : public ::testing::Test {
 protected:
  // A 200-unit track from x 100 to 300, with a handle in a slide area that
  // fills the track, and a fill bar.
  UiSliderTest() {
    GameObject* track = ui.AddImage("Volume", nullptr, {100, 100}, {200, 20});
    slider = track->AddComponent<Slider>();
    GameObject* area = GameObject::Create("Handle Slide Area", track);
    area->AddComponent<RectTransform>()->Stretch();
    slider->handleRect = ui.AddImage("Handle", area, {0, 0}, {20, 20})->GetComponent<RectTransform>();
    // The zero size does not matter: the slider shows its value by moving the fill's anchors.
    slider->fillRect = ui.AddImage("Fill", track, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    slider->onValueChanged.Add([this](float v) { notified.push_back(v); });
  }
  UiScene ui;
  Slider* slider = nullptr;
  std::vector<float> notified;
};

// The steps share one slider and depend on their order: each starts from the value the previous
// one left.
TEST_F(UiSliderTest, ClampsRoundsAndNotifiesOnlyOnChange) {
  struct Step {
    std::function<void(Slider&)> act;
    float value;
    std::vector<float> notified;  // since the previous step
  };
  // Clamping comes before the comparison, so 7 becomes 1 and notifies, while the following 2 also
  // becomes 1 and does not. Switching to whole numbers rounds 0.25 to 0, and raising the minimum
  // to 6 lifts 4 to 6; both notify, as the value changed.
  const Step steps[] = {
      {[](Slider& s) { s.SetValue(0.5f); }, 0.5f, {0.5f}},
      {[](Slider& s) { s.SetValue(0.5f); }, 0.5f, {}},
      {[](Slider& s) { s.SetValue(7.f); }, 1.f, {1.f}},
      {[](Slider& s) { s.SetValue(2.f); }, 1.f, {}},
      {[](Slider& s) { s.SetValue(-3.f); }, 0.f, {0.f}},
      {[](Slider& s) { s.SetValueWithoutNotify(0.25f); }, 0.25f, {}},
      {[](Slider& s) { s.SetMaxValue(10.f); }, 0.25f, {}},
      {[](Slider& s) { s.SetWholeNumbers(true); }, 0.f, {0.f}},
      {[](Slider& s) { s.SetValue(3.4f); }, 3.f, {3.f}},
      {[](Slider& s) { s.SetValue(3.6f); }, 4.f, {4.f}},
      {[](Slider& s) { s.SetValue(4.2f); }, 4.f, {}},
      {[](Slider& s) { s.SetMinValue(6.f); }, 6.f, {6.f}},
      {[](Slider& s) { s.SetValue(NAN); }, 6.f, {}},
  };
  int i = 0;
  for (const Step& step : steps) {
    // Cleared before the act, so the list holds just what this step sent.
    notified.clear();
    step.act(*slider);
    EXPECT_FLOAT_EQ(slider->value(), step.value) << "step " << i;
    EXPECT_EQ(notified, step.notified) << "step " << i;
    ++i;
  }
  EXPECT_EQ(ui.engine.log.TakeLines().size(), 1u) << "the NaN is reported";
}

TEST_F(UiSliderTest, PressingAndDraggingAlongTheTrackSetTheValue) {
  // 50 units along the 200-unit track gives 0.25; the press alone sets it, with no move.
  ui.events.QueuePointerDown({150, 110});
  ui.Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  ui.events.QueuePointerMove({250, 140});  // off the track sideways still follows x
  ui.Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // Far past the end, so the value clamps to 1. The release at the same point adds no
  // notification, leaving three in all.
  ui.events.QueuePointerMove({900, 140});
  ui.events.QueuePointerUp({900, 140});
  ui.Step();
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  EXPECT_EQ(notified, (std::vector<float>{0.25f, 0.75f, 1.f}));
  // The handle and the fill follow the value.
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1.f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);
}

TEST_F(UiSliderTest, FollowsItsDirectionAndIgnoresDragsWhenNotInteractable) {
  slider->direction = SliderDirection::RightToLeft;
  // The same point gave 0.25 from the left; counted from the right it is 0.75.
  ui.Tap({150, 110});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  slider->interactable = false;
  // This point would give 0.05 if the slider still reacted, so an unchanged 0.75 shows that the
  // press was ignored.
  ui.Tap({290, 110});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

}  // namespace
}  // namespace engine
