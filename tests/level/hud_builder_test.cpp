// The HUD builder gives every field of the HUD an object named after it.

#include "hud_fixture.h"

#include "level/complete_panel.h"
#include "menus/load_scene_manager.h"
#include "menus/text_value_animator.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/screen_point_size.h"
#include "scenes/level_road_rules_builder.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using hud_test::HudTest;

// Gives the object behind a HUD field, whether the field refers to the object itself or to a
// component on it. An unset field gives null, so the test can name the field instead of crashing.
template <class T>
const engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
  // The choice is made at compile time, so the gameObject() call is not compiled for a reference
  // that is already to an object.
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return ref.get();
  else
    return ref ? &ref->gameObject() : nullptr;
}

TEST_F(HudTest, EveryFieldHasItsObjectNamedAfterIt) {
  Launch();
  game::TUiManager& hud = Hud();
  const std::vector<std::pair<std::string, const engine::GameObject*>> fields = {
      {"rccCanvas", ObjectOf(hud.rccCanvas)},
      {"otherCanvas", ObjectOf(hud.otherCanvas)},
      {"ControlBtns", ObjectOf(hud.ControlBtns)},
      {"startKillBtn", ObjectOf(hud.startKillBtn)},
      {"storyBoard", ObjectOf(hud.storyBoard)},
      {"UIfader", ObjectOf(hud.UIfader)},
      {"topDownCamIamge", ObjectOf(hud.topDownCamIamge)},
      {"topDownCamIndicator", ObjectOf(hud.topDownCamIndicator)},
      {"subtitle", ObjectOf(hud.subtitle)},
      {"hintLarge", ObjectOf(hud.hintLarge)},
      {"hintLargeTxt", ObjectOf(hud.hintLargeTxt)},
      {"largeHintCloseBtn", ObjectOf(hud.largeHintCloseBtn)},
      {"hintsmall", ObjectOf(hud.hintsmall)},
      {"hintSmallTxt", ObjectOf(hud.hintSmallTxt)},
      {"doorOpenBtn", ObjectOf(hud.doorOpenBtn)},
      {"doorCloseBtn", ObjectOf(hud.doorCloseBtn)},
      {"DGearBTn", ObjectOf(hud.DGearBTn)},
      {"RGearBTn", ObjectOf(hud.RGearBTn)},
      {"addCoinImage", ObjectOf(hud.addCoinImage)},
      {"DropsEffectScreen", ObjectOf(hud.DropsEffectScreen)},
      {"challanImage", ObjectOf(hud.challanImage)},
      {"ChallanPanel", ObjectOf(hud.ChallanPanel)},
      {"challanSpeedText", ObjectOf(hud.challanSpeedText)},
      {"fuelImageCOntainer", ObjectOf(hud.fuelImageCOntainer)},
      {"FuelFiller", ObjectOf(hud.FuelFiller)},
      {"PanelPause", ObjectOf(hud.PanelPause)},
      {"LevelCompletePanel", ObjectOf(hud.LevelCompletePanel)},
      {"LevelCompletePanel", ObjectOf(hud.completePaneScript)},
      {"LevelFailPanel", ObjectOf(hud.LevelFailPanel)},
      {"loading", ObjectOf(hud.loading)},
  };
  for (const auto& [name, object] : fields) {
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->name, name);
  }
  const game::CompletePanel& panel = *hud.completePaneScript;
  for (const auto& [name, counter] : {std::pair{"levelReward", panel.levelReward},
                                      std::pair{"collectedCoins", panel.collectedCoins},
                                      std::pair{"totalCoins", panel.totalCoins}}) {
    ASSERT_TRUE(counter) << name;
    EXPECT_EQ(counter->gameObject().name, name);
    EXPECT_TRUE(counter->textField) << name;
  }
  EXPECT_EQ(hud.currentmusic, 1);
  EXPECT_EQ(&hud.RCCSettings(), &engine::VehicleSettings::Current());

  // Shown by the game when their moment comes.
  for (const char* hidden : {"doorOpenBtn", "doorCloseBtn", "PanelPause", "LevelCompletePanel", "LevelFailPanel",
                             "ChallanPanel", "hintLarge", "hintsmall", "fuelImageCOntainer", "loading"})
    EXPECT_FALSE(Active(hidden)) << hidden;
  EXPECT_TRUE(Active("startKillBtn")) << "a level without an intro shows it at once";
  // The pause button last: its panel covers the rest.
  for (const char* button : {"RadioBtnClick", "PlayBusHorn 0", "ChnageControl 0", "ChnageControl 1",
                             "ChnageControl 2", "DGearBTn", "RGearBTn", "ChangeCamera", "startKillBtn",
                             "IndicatorClick 0", "IndicatorClick 1", "GamePause"})
    EXPECT_TRUE(Click(button)) << button;
}

// True when the two rectangles share some area. The comparisons are strict, so touching edges do
// not count: x from 0 to 10 against x from 10 to 20 fails on 10 > 10. That lets a button sit flush
// against a banner.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && a.max.x > b.min.x && a.min.y < b.max.y && a.max.y > b.min.y;
}

// Gives the rectangle in world space, so pieces under different parents can be compared. A null
// object or one without a RectTransform gives an empty result, which callers must check before
// reading it.
std::optional<engine::UiRect> RectOf(const engine::GameObject* o) {
  const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? std::optional<engine::UiRect>(rect->WorldRect()) : std::nullopt;
}

// The top corners belong to the two top banners; the buttons and the coin
// picture there sit below them, so a banner never hides the pause button.
// The pause and complete panels show the bottom-left medium rectangle too;
// their buttons keep clear of it.
TEST_F(HudTest, BannersNeverCoverTheButtons) {
  Launch();
  game::TUiManager& hud = Hud();
  const auto area = [](int slot) { return RectOf(game::AdsCalling::Instance->BannersArea[slot].get()); };
  for (int slot : {0, 1}) {
    ASSERT_TRUE(area(slot)) << "banner area " << slot;
    for (const char* name :
         {"GamePause", "RadioBtnClick", "ChangeCamera", "addCoinImage", "IndicatorClick 0", "IndicatorClick 1", "minimap"}) {
      const std::optional<engine::UiRect> piece = RectOf(Find(name));
      ASSERT_TRUE(piece) << name;
      EXPECT_FALSE(Overlap(*piece, *area(slot))) << name << " lies under banner area " << slot;
    }
  }
  ASSERT_TRUE(area(2));
  // The medium rectangle keeps its size in points: on a small window it covers more of the panels.
  for (const glm::vec2 screen : {glm::vec2{1280.f, 720.f}, glm::vec2{800.f, 600.f}}) {
    events->SetScreenSize(screen);
    game::AdsCalling::Instance->BannersArea[2]->GetComponent<game::ScreenPointSize>()->Apply();
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    for (engine::GameObject* panel : {hud.PanelPause.get(), hud.LevelCompletePanel.get()}) {
      ASSERT_NE(panel, nullptr);
      for (const char* name : {"ResumeGame", "Restart", "Home", "Next"}) {
        engine::GameObject* button = panel->Find(name);
        if (!button) continue;
        EXPECT_FALSE(Overlap(*RectOf(button), *area(2)))
            << panel->name << "/" << name << " lies under the bottom-left banner";
      }
    }
  }
}

// Each panel's pieces sit inside its box and clear of each other.
TEST_F(HudTest, PanelPiecesStayInTheirBoxAndApart) {
  Launch();
  game::TUiManager& hud = Hud();
  for (engine::GameObject* panel : {hud.PanelPause.get(), hud.LevelCompletePanel.get(), hud.ChallanPanel.get()}) {
    ASSERT_NE(panel, nullptr);
    const std::optional<engine::UiRect> box = RectOf(panel->Find("Box"));
    ASSERT_TRUE(box) << panel->name;
    std::vector<std::pair<std::string, engine::UiRect>> pieces;
    for (const auto& child : panel->children()) {
      if (child->name == "Box") continue;
      const std::optional<engine::UiRect> rect = RectOf(child.get());
      ASSERT_TRUE(rect);
      EXPECT_TRUE(rect->min.x >= box->min.x && rect->min.y >= box->min.y && rect->max.x <= box->max.x &&
                  rect->max.y <= box->max.y)
          << panel->name << "/" << child->name << " leaves the box";
      pieces.emplace_back(child->name, *rect);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
            << panel->name << ": " << pieces[i].first << " overlaps " << pieces[j].first;
  }
}

// What the driving view shows at once: no two of them overlap, and none lies
// under a top banner, on a wide screen and on a 4:3 one. The wheel and the
// steering buttons take turns, and so do the two door buttons.
TEST_F(HudTest, DrivingViewPiecesNeverOverlap) {
  Launch();
  // The road sign popup comes up over the driving view as a sign is passed.
  scenes::BuildRoadSignPopup();
  const std::vector<std::string> pieces = {
      "GamePause",     "RadioBtnClick",   "PlayBusHorn 0",    "startKillBtn", "ChnageControl 0",
      "ChnageControl 1", "ChnageControl 2", "ChangeCamera",   "DGearBTn",     "RGearBTn",
      "BrakePedal",    "ThrottlePedal",   "SteeringWheel",    "topDownCamIamge", "fuelImageCOntainer",
      "addCoinImage",  "DrivingAids",     "hintsmall",        "subtitle",     "doorOpenBtn",
      "minimap",       "lineUpHint",      "IndicatorClick 0", "IndicatorClick 1", "rearViewMirror",
      "SignImageContainer"};
  // The map gives its corner to the top-down stop picture.
  const std::vector<std::pair<std::string, std::string>> takeTurns = {{"SteeringWheel", "SteeringButtons"},
                                                                     {"doorOpenBtn", "doorCloseBtn"},
                                                                     {"minimap", "topDownCamIamge"},
                                                                     {"rearViewMirror", "hintsmall"}};
  std::vector<std::string> all = pieces;
  all.push_back("SteeringButtons");
  all.push_back("doorCloseBtn");
  auto turns = [&](const std::string& a, const std::string& b) {
    for (const auto& [x, y] : takeTurns)
      if ((a == x && b == y) || (a == y && b == x)) return true;
    return false;
  };
  for (const glm::vec2 screen : {glm::vec2{1280.f, 720.f}, glm::vec2{800.f, 600.f}}) {
    events->SetScreenSize(screen);
    Frames(1);  // the banner areas take their size on the screen
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    std::vector<std::pair<std::string, engine::UiRect>> rects;
    for (const std::string& name : all) {
      const std::optional<engine::UiRect> rect = RectOf(Find(name));
      ASSERT_TRUE(rect) << name;
      rects.emplace_back(name, *rect);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        if (turns(rects[i].first, rects[j].first)) continue;
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " overlaps " << rects[j].first;
      }
      for (int slot : {0, 1}) {
        engine::GameObject* area = game::AdsCalling::Instance->BannersArea[slot].get();
        ASSERT_NE(area, nullptr);
        area->GetComponent<game::ScreenPointSize>()->Apply();  // hidden areas keep still otherwise
        const std::optional<engine::UiRect> banner = RectOf(area);
        ASSERT_TRUE(banner);
        EXPECT_FALSE(Overlap(rects[i].second, *banner)) << rects[i].first << " lies under banner area " << slot;
      }
    }
  }
}

}  // namespace
