/*
 * Checks how anchors, pivot, offsets and scale turn into a world rect, and how a canvas scales its
 * reference resolution to the screen. Each case builds a fresh UiScene, changes a few fields and
 * reads the result straight away without stepping a frame, so rects and scales must reflect the
 * current fields. Expected rects are in canvas units with y pointing up.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"
#include "ui_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

using uitest::UiScene;

// Compares with a small tolerance because layout is float arithmetic. All four edges are checked
// even if one fails, and the case name tells which row it was.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// setUp receives a RectTransform with default values and changes only what the case is about; min
// and max are the expected corners.
struct LayoutCase {
  const char* name;
  std::function<void(RectTransform&)> setUp;
  glm::vec2 min, max;
};

// One child of the 1920x1080 canvas, laid out by its anchors, pivot and offsets.
TEST(UiRectTransform, LaysOutAChildOfTheCanvas) {
  // The default anchor is the canvas centre (960, 540), so a 100x100 rect with a centred pivot
  // starts at (910, 490). Stretch takes its insets as left, bottom, right, top: 10, 20, 30, 40
  // leaves (10, 20) to (1890, 1040). A width of -300 is treated as 0, leaving both x edges on the
  // pivot at 960.
  const LayoutCase cases[] = {
      {"defaults: 100x100 at the centre", [](RectTransform&) {}, {910, 490}, {1010, 590}},
      {"top-right corner, pivot on the corner, 10 px in",
       [](RectTransform& r) {
         r.anchorMin = r.anchorMax = r.pivot = {1, 1};
         // The pivot lands at (1910, 1070) and is the rect's top-right corner, so 200x50 reaches
         // back to (1710, 1020).
         r.anchoredPosition = {-10, -10};
         r.sizeDelta = {200, 50};
       },
       {1710, 1020}, {1910, 1070}},
      {"pivot at the top-left of a centre-anchored rect",
       [](RectTransform& r) { r.pivot = {0, 1}; },
       {960, 440}, {1060, 540}},
      {"full stretch with insets", [](RectTransform& r) { r.Stretch(10, 20, 30, 40); }, {10, 20}, {1890, 1040}},
      {"horizontal stretch, fixed height, moved up",
       [](RectTransform& r) {
         r.anchorMin = {0, 0.5f};
         r.anchorMax = {1, 0.5f};
         // sizeDelta is added to the span between the anchors: 1920 - 100 gives a width of 1820,
         // centred on 960. In y the anchors coincide, so 60 is the full height, centred on 540 +
         // 100 = 640.
         r.sizeDelta = {-100, 60};
         r.anchoredPosition = {0, 100};
       },
       {50, 610}, {1870, 670}},
      {"bottom band by anchors alone",
       [](RectTransform& r) {
         r.anchorMin = {0, 0};
         r.anchorMax = {1, 0.25f};
         // With nothing added, the anchors alone set the size: a quarter of 1080 is 270.
         r.sizeDelta = {0, 0};
       },
       {0, 0}, {1920, 270}},
      {"negative size collapses to its pivot",
       [](RectTransform& r) { r.sizeDelta = {-300, 50}; },
       {960, 515}, {960, 565}},
      {"transform scale grows it about the pivot",
       [](RectTransform& r) {
         r.pivot = {0, 0};
         // The bottom-left pivot stays at (960, 540) while 100x100 grows to 200x300.
         r.transform().localScale = {2, 3, 1};
       },
       {960, 540}, {1160, 840}},
  };
  for (const LayoutCase& c : cases) {
    UiScene ui;
    auto* rt = GameObject::Create("child", ui.canvasObject)->AddComponent<RectTransform>();
    c.setUp(*rt);
    ExpectRect(rt->WorldRect(), c.min, c.max, c.name);
  }
}

TEST(UiRectTransform, NestsThroughParentsAndPlainObjects) {
  UiScene ui;
  auto* panel = GameObject::Create("Panel", ui.canvasObject)->AddComponent<RectTransform>();
  panel->Stretch(100, 100, 100, 100);  // (100,100)-(1820,980)
  // A folder object without a RectTransform passes its parent's rect through.
  GameObject* folder = GameObject::Create("Folder", &panel->gameObject());
  auto* badge = GameObject::Create("Badge", folder)->AddComponent<RectTransform>();
  // Pins the badge's top-right corner to the panel's, at (1820, 980), reached through the folder.
  badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
  badge->sizeDelta = {40, 20};
  auto* dot = GameObject::Create("Dot", &badge->gameObject())->AddComponent<RectTransform>();
  dot->sizeDelta = {10, 10};

  ExpectRect(badge->WorldRect(), {1780, 960}, {1820, 980}, "badge");
  // The dot is centred in the badge, at (1800, 970), and extends 5 each way.
  ExpectRect(dot->WorldRect(), {1795, 965}, {1805, 975}, "dot");

  // Scaling the panel about its centre scales what is inside it too.
  panel->transform().localScale = {0.5f, 0.5f, 1};
  // The panel is 1720x880 around (960, 540), so half scale leaves 430 and 220 on each side.
  ExpectRect(panel->WorldRect(), {530, 320}, {1390, 760}, "scaled panel");
  // The badge shrinks to 20x10 and keeps to the panel's new top-right corner.
  ExpectRect(badge->WorldRect(), {1370, 750}, {1390, 760}, "badge in the scaled panel");
}

TEST(UiRectTransform, OffsetsMoveOneCornerOnly) {
  UiScene ui;
  auto* rt = GameObject::Create("child", ui.canvasObject)->AddComponent<RectTransform>();
  // An off-centre pivot means that moving one corner has to change both size and position. The
  // 100x100 rect has its upper offset at (75, 25); with the lower one at (-200, -100) the size
  // must become 275x125 for the upper to stay.
  rt->pivot = {0.25f, 0.75f};
  const glm::vec2 upper = rt->offsetMax();
  rt->SetOffsetMin({-200, -100});
  EXPECT_EQ(rt->offsetMin(), glm::vec2(-200, -100));
  EXPECT_EQ(rt->offsetMax(), upper);
}

// match weighs the two screen ratios, 0 for width alone and 1 for height alone; canvasSize is the
// screen divided by the scale.
struct ScaleCase {
  glm::vec2 screen;
  float match;
  float scale;
  glm::vec2 canvasSize;
};

TEST(UiCanvas, ScalesTheReferenceResolutionToTheScreen) {
  // For 3840x1080 the ratios are 2 and 1. Width alone gives 2 and a 1920x540 canvas, height alone
  // gives 1, and an even match gives their geometric mean, the square root of 2.
  const ScaleCase cases[] = {
      {{1920, 1080}, 0.f, 1.f, {1920, 1080}},
      {{1280, 720}, 0.f, 2.f / 3.f, {1920, 1080}},
      {{3840, 1080}, 0.f, 2.f, {1920, 540}},
      {{3840, 1080}, 1.f, 1.f, {3840, 1080}},
      {{3840, 1080}, 0.5f, std::sqrt(2.f), {3840 / std::sqrt(2.f), 1080 / std::sqrt(2.f)}},
  };
  for (const ScaleCase& c : cases) {
    UiScene ui;
    ui.events.SetScreenSize(c.screen);
    ui.canvas->matchWidthOrHeight = c.match;
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " +
                             std::to_string(c.match);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f) << what;
    EXPECT_NEAR(ui.canvas->size().x, c.canvasSize.x, 1e-2f) << what;
    EXPECT_NEAR(ui.canvas->size().y, c.canvasSize.y, 1e-2f) << what;
    // A nested canvas shares its root's scale.
    auto* inner = GameObject::Create("Inner", ui.canvasObject)->AddComponent<Canvas>();
    // The inner canvas keeps its own default match value, yet reports the root's scale.
    EXPECT_FLOAT_EQ(inner->scaleFactor(), ui.canvas->scaleFactor()) << what;
  }
}

TEST(UiCanvas, RefusesABadScreenOrReferenceSize) {
  UiScene ui;
  // A valid size other than the default comes first, to show that refused calls keep the last good
  // size rather than reset it.
  ui.events.SetScreenSize({1280, 720});
  ui.events.SetScreenSize({0, 720});
  ui.events.SetScreenSize({NAN, 720});
  ui.canvas->SetReferenceResolution({-5, 10});
  EXPECT_EQ(ui.events.screenSize(), glm::vec2(1280, 720));
  EXPECT_EQ(ui.canvas->referenceResolution(), glm::vec2(1920, 1080));
  // One line for each refused call: the zero width, the NaN width and the negative reference
  // width.
  EXPECT_EQ(ui.engine.log.TakeLines().size(), 3u);
}

}  // namespace
}  // namespace engine
