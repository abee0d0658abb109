/*
 * Builds the level map as one canvas holding a mode panel, a level panel, a notice, a transition
 * and a loading screen, all driven by a single game::LevelSelection. The builder creates that
 * component first, because the panel functions store their objects in its fields and bind its
 * methods to their buttons. The level panel and the notice start hidden, which leaves the mode
 * panel as the first thing to choose from. The number of levels per mode is read from the loaded
 * level content, so that content has to be in place before the scene is built.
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
#include "scenes/main_menu_scene_widgets.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

// The map has room for this many buttons; a mode with more levels offers only these.
constexpr int kMaxLevelButtons = 10;
// LevelButton centres the grid by subtracting 2, the middle of columns 0 to 4, so a different
// column count needs that number changed as well.
constexpr int kLevelColumns = 5;
// Tiles stand 300 apart across and 280 apart down, so 220 leaves gaps of 80 and 60. The
// highlighter is 40 larger than the tile, 260 in all, and still fits between its neighbours.
constexpr glm::vec2 kLevelButtonSize{220.f, 220.f};
constexpr glm::vec2 kWideButtonSize{520.f, 120.f};
using menu_widgets::kBackColor;
using menu_widgets::kButtonColor;
constexpr glm::vec4 kPanelColor{0.05f, 0.07f, 0.12f, 0.92f};
constexpr glm::vec4 kTileColor{1.f, 1.f, 1.f, 1.f};  // level tiles paint their own state colours

// One row describes one mode button. The mode value ends up both in the object's name and in the
// argument of ModeClick, while busPaint tints only the picture on the button.
struct ModeButtonDef {
  game::Modes mode;
  const char* label;
  glm::vec2 offset;
  glm::vec4 color;
  glm::vec4 busPaint;
};
// The buttons are 560 wide and centred at -320 and 320, so they cover -600 to -40 and 40 to 600,
// with a gap of 80 between them.
constexpr ModeButtonDef kModeButtons[] = {
    {game::City, "City", {-320.f, 60.f}, {0.16f, 0.55f, 0.92f, 1.f}, {1.f, 0.76f, 0.1f, 1.f}},
    {game::OffRoad, "Off Road", {320.f, 60.f}, {0.45f, 0.62f, 0.2f, 1.f}, {0.85f, 0.3f, 0.15f, 1.f}},
};

// Sprite names for the states of a level tile; the scene builder copies them into the
// LevelSelection, which needs them to repaint the tiles.
struct LevelSprites {
  const char* selected = "level_selected";
  const char* completed = "level_completed";
  const char* locked = "level_locked";
  const char* reward = "level_reward";
};

// The shared menu pieces: a rect at an offset, a layer over the parent, a label, a button.
engine::GameObject* Rect(const std::string& name, engine::GameObject& parent, glm::vec2 offset, glm::vec2 size) {
  return menu_widgets::Box(name, parent, offset, size);
}

engine::GameObject* Stretched(const std::string& name, engine::GameObject& parent) { return menu_widgets::Layer(name, parent); }

using menu_widgets::Label;

engine::Button* MakeButton(const std::string& name, engine::GameObject& parent, const std::string& text,
                           glm::vec2 offset, glm::vec2 size = kWideButtonSize, glm::vec4 color = kButtonColor) {
  return menu_widgets::TextButton(name, parent, text, offset, size, color, 44);
}

// Adds a picture that takes no raycasts, so a tap on the padlock or the glow still reaches the
// level button underneath.
engine::GameObject* Decoration(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                               glm::vec2 offset, glm::vec2 size) {
  engine::GameObject* o = Rect(name, parent, offset, size);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return o;
}

// Builds one tile and hands back its parts. The index counts from zero in the object's name and in
// the click, but the player sees index + 1: tile 7 is "LevelBtnClick 7", shows "8" and calls
// LevelBtnClick(7).
game::LevelData LevelButton(engine::GameObject& parent, game::LevelSelection& screen, int index) {
  const int column = index % kLevelColumns;
  const int row = index / kLevelColumns;
  // Columns spread evenly around the centre and rows go downwards. Index 7 is column 2 of row 1,
  // which gives x = (2 - 2) * 300 = 0 and y = 120 - 280 = -160.
  const glm::vec2 offset{(static_cast<float>(column) - 2.f) * 300.f, 120.f - static_cast<float>(row) * 280.f};
  engine::Button* button = MakeButton("LevelBtnClick " + std::to_string(index), parent, std::to_string(index + 1),
                                      offset, kLevelButtonSize, kTileColor);
  // The number is moved up by 20 to make room for the padlock, which is centred 62 below the
  // middle of the tile.
  if (auto* number = button->gameObject().GetComponentInChildren<engine::Text>()) {
    number->fontSize = 84;
    number->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 20.f};
  }
  engine::GameObject& o = button->gameObject();
  game::LevelSelection* target = &screen;
  // The index is captured by value, so each tile keeps its own number after this function returns.
  button->onClick.AddBound(target, [target, index] { target->LevelBtnClick(index); });

  // game::LevelData is the set of parts of one tile, not the scenes::LevelData that describes a
  // level's road and stops.
  game::LevelData level;
  level.btn = button;
  // The status picture is the button's own image rather than an extra child, so changing its
  // sprite changes the face of the tile.
  level.btnStatusImage = o.GetComponent<engine::Image>();
  level.lockImage = Decoration("lockImage", o, "padlock", {0.f, -62.f}, {70.f, 70.f});
  level.highlighter = Decoration("highlighter", o, "level_glow", {0.f, 0.f}, kLevelButtonSize + 40.f);
  level.highlighter->SetActive(false);
  return level;
}

// Answers the button that opens the under-development notice.
engine::Button* BuildModePanel(engine::GameObject& canvas, game::LevelSelection& screen) {
  engine::GameObject* panel = Stretched("modePanel", canvas);
  screen.modePanel = panel;
  screen.modeCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  menu_widgets::TitleBar(*panel, {0.f, 330.f}, {700.f, 130.f});
  Label("Title", *panel, "Select Mode", {0.f, 330.f}, {1200.f, 120.f}, 72);
  game::LevelSelection* target = &screen;
  for (const ModeButtonDef& def : kModeButtons) {
    // A plain int copy serves for the name and for the lambda, so the click handler holds the
    // number itself and not a reference to the table row.
    const int mode = def.mode;
    engine::Button* button =
        MakeButton("ModeClick " + std::to_string(mode), *panel, def.label, def.offset, {560.f, 300.f}, def.color);
    button->onClick.AddBound(target, [target, mode] { target->ModeClick(mode); });
    // The label goes up to y = 95 because the bus picture, 160 high and centred at -40, fills the
    // button from -120 to 40.
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>()) {
      label->fontSize = 60;
      label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 95.f};
    }
    menu_widgets::Picture("BusPicture", button->gameObject(), {0.f, -40.f}, {400.f, 160.f}, def.busPaint, "bus_side");
  }
  MakeButton("BackToMainMenu", *panel, "Back", {-700.f, -420.f}, {360.f, 110.f}, kBackColor)
      ->onClick.Add(target, &game::LevelSelection::BackToMainMenu);
  // This button goes back to the caller unwired, since the notice it opens has not been built at
  // this point.
  return MakeButton("OpenUnderDevelopMent", *panel, "More Modes", {0.f, -220.f}, kWideButtonSize,
                    {0.3f, 0.36f, 0.5f, 1.f});
}

// Fills the screen's Levels, levelsPerMode, LevelPanel and LevelsCG, and leaves the panel closed.
void BuildLevelPanel(engine::GameObject& canvas, game::LevelSelection& screen) {
  engine::GameObject* panel = Stretched("LevelPanel", canvas);
  screen.LevelPanel = panel;
  screen.LevelsCG = panel->AddComponent<engine::CanvasGroup>();
  menu_widgets::TitleBar(*panel, {0.f, 400.f}, {700.f, 130.f});
  Label("Title", *panel, "Select Level", {0.f, 400.f}, {1200.f, 120.f}, 72);
  menu_widgets::Picture("HintBar", *panel, {80.f, -400.f}, {860.f, 70.f}, menu_widgets::kTitleBarColor, "panel");
  Label("rewardedUnlockHint", *panel, "Watch a video to unlock the next level", {80.f, -400.f}, {1400.f, 70.f}, 36);
  // A mode hides the buttons it has no level for.
  const LevelSceneContent& content = LoadedLevelContent();
  // The counts are listed by mode number, City as 0 and OffRoad as 1, so their order must match
  // the values passed to ModeClick.
  screen.levelsPerMode = {static_cast<int>(content.cityLevels.size()), static_cast<int>(content.offRoadLevels.size())};
  engine::GameObject* grid = Stretched("Levels", *panel);
  // Tiles are appended in index order, so Levels[i] is the tile whose click passes i. Building
  // them in another order would break that match.
  for (int i = 0; i < kMaxLevelButtons; ++i) screen.Levels.push_back(LevelButton(*grid, screen, i));
  MakeButton("LevelToModePAnel", *panel, "Back", {-700.f, -420.f}, {360.f, 110.f}, kBackColor)
      ->onClick.Add(&screen, &game::LevelSelection::LevelToModePAnel);
  panel->SetActive(false);
}

// The notice for modes still being built; its close button also asks for the interstitial.
engine::GameObject* BuildUnderDevelopmentNotice(engine::GameObject& canvas, game::LevelSelection& screen) {
  engine::GameObject* notice = Stretched("UnderDevelopMentPanel", canvas);
  notice->AddComponent<engine::Image>()->color = kPanelColor;
  menu_widgets::Picture("Frame", *notice, {0.f, 0.f}, {1000.f, 520.f}, menu_widgets::kPanelColor, "panel");
  Label("Message", *notice, "More modes are coming soon!", {0.f, 80.f}, {1400.f, 120.f}, 60);
  engine::Button* close =
      MakeButton("CloseUnderDevelopMent", *notice, "OK", {0.f, -160.f}, kWideButtonSize, menu_widgets::kPrimaryColor);
  close->onClick.Add(&screen, &game::LevelSelection::CloseUnderDevelopMent);
  // Hiding is a listener of its own because the LevelSelection is given no pointer to the notice
  // here.
  close->onClick.AddBound(notice, [notice] { notice->SetActive(false); });
  notice->SetActive(false);
  return notice;
}

// The states are registered under these exact names, so code that plays one has to use the same
// spelling.
engine::Animator* BuildTransition(engine::GameObject& canvas) {
  auto* animator = Stretched("transAnimator", canvas)->AddComponent<engine::Animator>();
  animator->AddState("ScreenChnageTransIn", 0.6f);
  animator->AddState("ScreenChnageTransOut", 0.4f);
  return animator;
}

}  // namespace

void BuildLevelSelectionScene(engine::Scene&) {
  engine::GameObject* canvas = BuildSceneCanvas();
  menu_widgets::Backdrop("Background", *canvas, "backdrop_dusk");

  auto* screen = engine::GameObject::Create("LevelSelection", canvas)->AddComponent<game::LevelSelection>();
  const LevelSprites sprites;
  screen->selectedSprite = sprites.selected;
  screen->completedSprite = sprites.completed;
  screen->lockedSprite = sprites.locked;
  screen->rewardSprite = sprites.reward;
  // The box is 360 wide around x = 740 and covers 560 to 920. The counter, 260 wide around 780,
  // covers 650 to 910 and so stays inside it, towards the right.
  menu_widgets::CoinBox("topCashBox", *canvas, {740.f, 370.f}, {360.f, 90.f});
  screen->topCash = Label("topCash", *canvas, "0", {780.f, 370.f}, {260.f, 80.f}, 48);

  BuildLevelPanel(*canvas, *screen);
  engine::Button* openNotice = BuildModePanel(*canvas, *screen);
  engine::GameObject* notice = BuildUnderDevelopmentNotice(*canvas, *screen);
  // The opening button and the notice come from two different functions, so they can be joined
  // only once both exist.
  openNotice->onClick.AddBound(notice, [notice] { notice->SetActive(true); });
  screen->transAnimator = BuildTransition(*canvas);
  screen->loading = BuildLoadingScreen(*canvas);
}

}  // namespace scenes
