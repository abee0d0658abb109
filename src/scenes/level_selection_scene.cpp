/*
 * Builds the screen where the player picks a mode and then a level, and wires its buttons to one
 * LevelSelection component. That component is made before the panels, because the panel builders
 * store their objects in it and bind their clicks to it. The mode panel starts visible, while the
 * level panel and the notice are built complete and then switched off. Both modes share one set of
 * level tiles, and the component receives each mode's level count and map look to tell them apart.
 */
#include "scenes/level_selection_scene.h"

#include "menus/level_selection.h"
#include "menus/load_scene_manager.h"
#include "menus/modes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/media/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/level_scene_builder.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

// The map has room for this many buttons; a mode with more levels offers only these.
constexpr int kMaxLevelButtons = 10;
// Ten buttons make two rows of five. LevelButton centres a row by subtracting 2 from the column,
// which holds for five columns only.
constexpr int kLevelColumns = 5;
constexpr glm::vec2 kLevelButtonSize{220.f, 220.f};
constexpr glm::vec2 kWideButtonSize{520.f, 120.f};
constexpr glm::vec4 kTileColor{1.f, 1.f, 1.f, 1.f};  // level tiles paint their own state colours

// One mode button, built by the loop in BuildModePanel. `mode` is the number passed to ModeClick,
// `offset` is from the panel's centre, and `busPaint` tints the one bus picture the modes share.
struct ModeButtonDef {
  game::Modes mode;
  const char* label;
  glm::vec2 offset;
  glm::vec4 color;
  glm::vec4 busPaint;
  const char* world;  // the picture of the mode's world behind its bus
};
// With buttons 560 wide, centres at -320 and 320 cover -600 to -40 and 40 to 600, leaving a gap of
// 80.
constexpr ModeButtonDef kModeButtons[] = {
    {game::City, "City", {-320.f, 60.f}, {0.16f, 0.55f, 0.92f, 1.f}, {1.f, 0.76f, 0.1f, 1.f}, "backdrop_day"},
    {game::OffRoad, "Off Road", {320.f, 60.f}, {0.45f, 0.62f, 0.2f, 1.f}, {0.85f, 0.3f, 0.15f, 1.f},
     "backdrop_countryside"},
};

// Each mode's map: the city at dusk with its tiles, the countryside with wooden ones.
const game::LevelMapLook kCityMap{"backdrop_dusk", "level_selected", "level_completed", "level_locked",
                                  "level_reward"};
const game::LevelMapLook kOffRoadMap{"backdrop_countryside", "level_offroad_selected", "level_offroad_completed",
                                     "level_offroad_locked", "level_offroad_reward"};

// Makes tile `index` and returns its parts for the caller to store. The index is zero-based in the
// object name and the click, while the caption shows index + 1.
game::LevelData LevelButton(engine::GameObject& parent, game::LevelSelection& screen, int index) {
  const int column = index % kLevelColumns;
  const int row = index / kLevelColumns;
  // Index 7 is column 2 of row 1, so it lands at ((2 - 2) * 300, 120 - 280) = (0, -160). Steps of
  // 300 and 280 leave gaps of 80 and 60 between tiles 220 across.
  const glm::vec2 offset{(static_cast<float>(column) - 2.f) * 300.f, 120.f - static_cast<float>(row) * 280.f};
  engine::Button* button = kit::Build(parent, kit::ButtonDef{.name = "LevelBtnClick " + std::to_string(index),
                                                             .place = kit::Place::Centred(offset, kLevelButtonSize),
                                                             .caption = std::to_string(index + 1),
                                                             .color = kTileColor,
                                                             .fontSize = 44});
  // The caption is enlarged and moved up 20 to make room for the padlock, which spans -97 to -27
  // on a tile whose lower edge is at -110.
  if (auto* number = button->gameObject().GetComponentInChildren<engine::Text>()) {
    number->fontSize = 84;
    number->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 20.f};
  }
  engine::GameObject& o = button->gameObject();
  game::LevelSelection* target = &screen;
  // The click comes after this function has returned, so the handler captures the pointer and the
  // index by value; a reference to `index` would dangle.
  button->onClick.AddBound(target, [target, index] { target->LevelBtnClick(index); });

  game::LevelData level;
  level.btn = button;
  level.btnStatusImage = o.GetComponent<engine::Image>();
  level.lockImage = &kit::Build(o, kit::ImageDef{.name = "lockImage",
                                                 .place = kit::Place::Centred({0.f, -62.f}, {70.f, 70.f}),
                                                 .sprite = "padlock"})
                         ->gameObject();
  // 40 larger than the tile in both directions, so the glow shows 20 beyond each edge. It starts
  // hidden.
  level.highlighter = &kit::Build(o, kit::ImageDef{.name = "highlighter",
                                                   .place = kit::Place::Centred({0.f, 0.f}, kLevelButtonSize + 40.f),
                                                   .sprite = "level_glow"})
                           ->gameObject();
  level.highlighter->SetActive(false);
  return level;
}

// Answers the button that opens the under-development notice.
engine::Button* BuildModePanel(engine::GameObject& canvas, game::LevelSelection& screen) {
  engine::GameObject* panel = kit::Build(canvas, kit::PanelDef{.name = "modePanel"});
  screen.modePanel = panel;
  screen.modeCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  kit::BuildTitle(*panel, kit::TextDef{.name = "Title",
                                       .place = kit::Place::Centred({0.f, 330.f}, {1200.f, 120.f}),
                                       .text = "Select Mode",
                                       .fontSize = 72}, {700.f, 130.f});
  game::LevelSelection* target = &screen;
  for (const ModeButtonDef& def : kModeButtons) {
    const int mode = def.mode;
    engine::Button* button = kit::Build(*panel, kit::ButtonDef{.name = "ModeClick " + std::to_string(mode),
                                                               .place = kit::Place::Centred(def.offset, {560.f, 300.f}),
                                                               .caption = def.label,
                                                               .color = def.color,
                                                               .fontSize = 44});
    button->onClick.AddBound(target, [target, mode] { target->ModeClick(mode); });
    // Raised to 95 so the label sits above the world picture, which is 180 high around -30 and so
    // reaches up to 60.
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>()) {
      label->fontSize = 60;
      label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 95.f};
    }
    kit::Build(button->gameObject(), kit::ImageDef{.name = "WorldPicture",
                                                   .place = kit::Place::Centred({0.f, -30.f}, {500.f, 180.f}),
                                                   .sprite = def.world});
    // Added after the world picture so that the bus shows in front of it, and placed to span 4
    // down to -108, inside the picture's 60 to -120.
    kit::Build(button->gameObject(), kit::ImageDef{.name = "BusPicture",
                                                   .place = kit::Place::Centred({0.f, -52.f}, {280.f, 112.f}),
                                                   .color = def.busPaint,
                                                   .sprite = "bus_side"});
  }
  kit::Build(*panel, kit::ButtonDef{.name = "BackToMainMenu",
                                    .place = kit::Place::Centred({-700.f, -420.f}, {360.f, 110.f}),
                                    .caption = "Back",
                                    .color = kit::palette::kBack,
                                    .fontSize = 44})
      ->onClick.Add(target, &game::LevelSelection::BackToMainMenu);
  // Returned without a click handler, because the notice it opens does not exist yet;
  // BuildLevelSelectionScene connects the two.
  return kit::Build(*panel, kit::ButtonDef{.name = "OpenUnderDevelopMent",
                                           .place = kit::Place::Centred({0.f, -220.f}, kWideButtonSize),
                                           .caption = "More Modes",
                                           .color = {0.3f, 0.36f, 0.5f, 1.f},
                                           .fontSize = 44});
}

// Leaves the panel hidden, since the mode is chosen first; LevelSelection reaches it through the
// LevelPanel and LevelsCG fields set here.
void BuildLevelPanel(engine::GameObject& canvas, game::LevelSelection& screen) {
  engine::GameObject* panel = kit::Build(canvas, kit::PanelDef{.name = "LevelPanel"});
  screen.LevelPanel = panel;
  screen.LevelsCG = panel->AddComponent<engine::CanvasGroup>();
  kit::BuildTitle(*panel, kit::TextDef{.name = "Title",
                                       .place = kit::Place::Centred({0.f, 400.f}, {1200.f, 120.f}),
                                       .text = "Select Level",
                                       .fontSize = 72}, {700.f, 130.f});
  kit::Build(*panel, kit::ImageDef{.name = "HintBar",
                                   .place = kit::Place::Centred({80.f, -400.f}, {860.f, 70.f}),
                                   .color = kit::palette::kTitleBar,
                                   .sprite = "panel"});
  kit::Build(*panel, kit::TextDef{.name = "rewardedUnlockHint",
                                  .place = kit::Place::Centred({80.f, -400.f}, {1400.f, 70.f}),
                                  .text = "Watch a video to unlock the next level",
                                  .fontSize = 36});
  // A mode hides the buttons it has no level for.
  const LevelSceneContent& content = LoadedLevelContent();
  // City first, then off-road, matching mode numbers 0 and 1. The counts come from the loaded
  // levels and can differ from the number of tiles, which is ten whatever the counts are.
  screen.levelsPerMode = {static_cast<int>(content.cityLevels.size()), static_cast<int>(content.offRoadLevels.size())};
  engine::GameObject* grid = kit::Build(*panel, kit::PanelDef{.name = "Levels"});
  // Pushed in index order, so Levels[i] is the tile whose click reports i.
  for (int i = 0; i < kMaxLevelButtons; ++i) screen.Levels.push_back(LevelButton(*grid, screen, i));
  kit::Build(*panel, kit::ButtonDef{.name = "LevelToModePAnel",
                                    .place = kit::Place::Centred({-700.f, -420.f}, {360.f, 110.f}),
                                    .caption = "Back",
                                    .color = kit::palette::kBack,
                                    .fontSize = 44})
      ->onClick.Add(&screen, &game::LevelSelection::LevelToModePAnel);
  panel->SetActive(false);
}

// The notice for modes still being built; its close button also asks for the interstitial.
engine::GameObject* BuildUnderDevelopmentNotice(engine::GameObject& canvas, game::LevelSelection& screen) {
  // takesTaps lets the sheet catch taps itself, so they do not reach the mode buttons under it
  // while the notice is open.
  engine::GameObject* notice =
      &kit::Build(canvas,
                  kit::ImageDef{.name = "UnderDevelopMentPanel", .color = kit::palette::kPanel, .takesTaps = true})
           ->gameObject();
  kit::Build(*notice, kit::ImageDef{.name = "Frame",
                                    .place = kit::Place::Centred({0.f, 0.f}, {1000.f, 520.f}),
                                    .color = kit::palette::kPanel,
                                    .sprite = "panel"});
  kit::Build(*notice, kit::TextDef{.name = "Message",
                                   .place = kit::Place::Centred({0.f, 80.f}, {1400.f, 120.f}),
                                   .text = "More modes are coming soon!",
                                   .fontSize = 60});
  engine::Button* close =
      kit::Build(*notice, kit::ButtonDef{.name = "CloseUnderDevelopMent",
                                         .place = kit::Place::Centred({0.f, -160.f}, kWideButtonSize),
                                         .caption = "OK",
                                         .color = kit::palette::kPrimary,
                                         .fontSize = 44});
  close->onClick.Add(&screen, &game::LevelSelection::CloseUnderDevelopMent);
  // A second handler on the same click: the screen gets its call, and the notice is hidden here,
  // so closing does not rest on what that call does.
  close->onClick.AddBound(notice, [notice] { notice->SetActive(false); });
  notice->SetActive(false);
  return notice;
}

engine::Animator* BuildTransition(engine::GameObject& canvas) {
  auto* animator = kit::Build(canvas, kit::PanelDef{.name = "transAnimator"})->AddComponent<engine::Animator>();
  // States are known by these strings, so code that plays them has to use the same spelling.
  animator->AddState("ScreenChnageTransIn", 0.6f);
  animator->AddState("ScreenChnageTransOut", 0.4f);
  return animator;
}

}  // namespace

// The scene argument is unused: the objects made here hang from the canvas that BuildSceneCanvas
// returns.
void BuildLevelSelectionScene(engine::Scene&) {
  engine::GameObject* canvas = BuildSceneCanvas();
  engine::Image* background =
      kit::Build(*canvas, kit::ImageDef{.name = "Background", .sprite = kCityMap.backdrop, .takesTaps = true});

  auto* screen = engine::GameObject::Create("LevelSelection", canvas)->AddComponent<game::LevelSelection>();
  // The city's look is set as the starting one, matching the backdrop above; modeLooks below holds
  // both, city at index 0 and off-road at 1.
  screen->selectedSprite = kCityMap.selectedSprite;
  screen->completedSprite = kCityMap.completedSprite;
  screen->lockedSprite = kCityMap.lockedSprite;
  screen->rewardSprite = kCityMap.rewardSprite;
  screen->background = background;
  screen->modePanelBackdrop = kCityMap.backdrop;
  screen->modeLooks = {kCityMap, kOffRoadMap};
  kit::BuildCoinBox(*canvas, "topCashBox", kit::Place::Centred({740.f, 370.f}, {360.f, 90.f}));
  // The coin box spans 560 to 920 and this text 650 to 910, which keeps the 90 at the box's left
  // end clear.
  screen->topCash = kit::Build(
      *canvas,
      kit::TextDef{
          .name = "topCash", .place = kit::Place::Centred({780.f, 370.f}, {260.f, 80.f}), .text = "0", .fontSize = 48});

  BuildLevelPanel(*canvas, *screen);
  engine::Button* openNotice = BuildModePanel(*canvas, *screen);
  engine::GameObject* notice = BuildUnderDevelopmentNotice(*canvas, *screen);
  openNotice->onClick.AddBound(notice, [notice] { notice->SetActive(true); });
  screen->transAnimator = BuildTransition(*canvas);
  // Created last, so it comes after the panels it has to cover among the canvas's children.
  screen->loading = BuildLoadingScreen(*canvas);
}

}  // namespace scenes
