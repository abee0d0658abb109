/*
 * Builds the intro's canvas in code and hands its parts to two users. The private helpers each add
 * one part under the shared canvas and store a pointer to it in a field of the manager, while the
 * subtitle, the title and the Skip button go back to the caller in the returned struct. Button
 * clicks run the other way, calling methods of the manager. All the pointers passed around are
 * plain ones to objects under the canvas, so they are good only while those objects exist.
 */
#include "scenes/offroad_intro_ui.h"

#include "menus/auto_type_text.h"
#include "menus/load_scene_manager.h"
#include "menus/offroad_intro_manager.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

using game::OffroadIntroManager;

constexpr glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};
constexpr glm::vec4 kCurtainColor{0.04f, 0.05f, 0.08f, 1.f};
constexpr glm::vec2 kPanelButton{420.f, 120.f};
// Also sets where the bars sit: half of it, 65, is taken off the canvas's half height of 540, so
// the top bar is centred at 475 and covers 410 to 540. A change here keeps both bars flush with
// the screen edges.
constexpr float kBarHeight = 130.f;

// The button is given the manager's address, so the manager must still be there whenever a click
// can arrive. Only methods without arguments or a result fit.
void Bind(engine::Button& button, OffroadIntroManager& manager, void (OffroadIntroManager::*method)()) {
  button.onClick.Add(&manager, method);
}

void BuildStoryBoard(engine::GameObject& canvas, OffroadIntroManager& manager) {
  engine::GameObject* bars = kit::Build(canvas, kit::PanelDef{.name = "storyboard"});
  // Neither bar is a raycast target, so they don't catch clicks. This matters at the bottom, where
  // the bar covers -540 to -410 and the Skip button, from -500 to -400, lies mostly within it.
  kit::Build(*bars, kit::ImageDef{.name = "TopBar",
                                  .place = kit::Place::Centred({0.f, 540.f - kBarHeight * 0.5f}, {1920.f, kBarHeight}),
                                  .color = kBlack})
      ->raycastTarget = false;
  kit::Build(*bars, kit::ImageDef{.name = "BottomBar",
                                  .place = kit::Place::Centred({0.f, -540.f + kBarHeight * 0.5f}, {1920.f, kBarHeight}),
                                  .color = kBlack})
      ->raycastTarget = false;
  auto* animator = bars->AddComponent<engine::Animator>();
  // State names come from the same enum that StoryBoard works with, so the two can't drift apart
  // through a mistyped string.
  for (game::StoryBoardAnimations a : {game::idleStoryBoard, game::ActiveStoryBoard, game::DeactiveStoryBoard})
    animator->AddState(std::string(game::StoryBoardAnimationName(a)), 0.5f);
  auto* board = bars->AddComponent<game::StoryBoard>();
  board->StoryBoardAnimator = animator;
  manager.storyboard = board;
}

// Opaque at the start: the first marker fades the scene in.
void BuildFader(engine::GameObject& canvas, OffroadIntroManager& manager) {
  // The image and its UIFader share one object, and the fader needs img set to have something to
  // fade.
  engine::Image* image = kit::Build(canvas, kit::ImageDef{.name = "fader", .color = kBlack});
  auto* fader = image->gameObject().AddComponent<game::UIFader>();
  fader->img = image;
  manager.fader = fader;
}

void BuildTransition(engine::GameObject& canvas, OffroadIntroManager& manager) {
  engine::GameObject* o = kit::Build(canvas, kit::PanelDef{.name = "trasitionAnimator"});
  auto* animator = o->AddComponent<engine::Animator>();
  // The manager's own constants name the states, so a rename there carries over to the animator.
  animator->AddState(OffroadIntroManager::kTransIn, 0.6f);
  animator->AddState(OffroadIntroManager::kTransOut, 0.6f);
  animator->AddState(OffroadIntroManager::kTransInOut, 1.f);
  manager.trasitionAnimator = animator;
}

void BuildWatchAdPanel(engine::GameObject& canvas, OffroadIntroManager& manager) {
  engine::GameObject* panel = kit::BuildModal(canvas, "watchAdPanel");
  kit::Build(*panel, kit::ImageDef{.name = "Frame",
                                   .place = kit::Place::Centred({0.f, 0.f}, {1000.f, 520.f}),
                                   .color = kit::palette::kPanel});
  kit::Build(*panel, kit::TextDef{.name = "Question",
                                  .place = kit::Place::Centred({0.f, 120.f}, {940.f, 120.f}),
                                  .text = "Watch a video to skip the intro?",
                                  .fontSize = 52});
  // With a width of 420 and centres at -230 and 230, the two buttons span -440 to -20 and 20 to
  // 440, which leaves a gap of 40 and stays inside the 1000 wide frame.
  Bind(*kit::Build(*panel, kit::ButtonDef{.name = "ShowREwardedVideo",
                                          .place = kit::Place::Centred({-230.f, -110.f}, kPanelButton),
                                          .caption = "Watch"}),
       manager, &OffroadIntroManager::ShowREwardedVideo);
  Bind(*kit::Build(*panel, kit::ButtonDef{.name = "ClickLaterBtn",
                                          .place = kit::Place::Centred({230.f, -110.f}, kPanelButton),
                                          .caption = "Later"}),
       manager, &OffroadIntroManager::ClickLaterBtn);
  // The manager gets the panel's root and not the frame, so showing or hiding it takes the
  // question and both buttons along.
  manager.watchAdPanel = panel;
}

void BuildNotAvailableNotice(engine::GameObject& canvas, OffroadIntroManager& manager) {
  engine::GameObject* panel = kit::BuildModal(canvas, "AdnotAvaileblePAnel");
  kit::Build(*panel, kit::ImageDef{.name = "Frame",
                                   .place = kit::Place::Centred({0.f, 0.f}, {900.f, 300.f}),
                                   .color = kit::palette::kPanel});
  kit::Build(*panel, kit::TextDef{.name = "Message",
                                  .place = kit::Place::Centred({0.f, 0.f}, {860.f, 120.f}),
                                  .text = "No video is available right now",
                                  .fontSize = 48});
  manager.AdnotAvaileblePAnel = panel;
}

}  // namespace

OffroadIntroTexts BuildOffroadIntroUi(OffroadIntroManager& manager) {
  OffroadIntroTexts texts;
  engine::GameObject* canvas = BuildSceneCanvas();
  BuildStoryBoard(*canvas, manager);

  texts.subtitleText =
      kit::BuildSubtitle(*canvas, kit::TextDef{.name = "subtitleText",
                                               .place = kit::Place::Centred({0.f, -400.f}, {1500.f, 100.f}),
                                               .text = "",
                                               .fontSize = 50});
  // White with zero alpha: a subtitle's text stays invisible until its alpha is raised as well.
  texts.subtitleText->color = {1.f, 1.f, 1.f, 0.f};
  engine::Text* title = kit::Build(*canvas, kit::TextDef{.name = "titleText",
                                                         .place = kit::Place::Centred({0.f, 300.f}, {1400.f, 160.f}),
                                                         .text = "OFF ROAD",
                                                         .fontSize = 110});
  title->gameObject().AddComponent<game::AutoTypeText>();
  // The title already holds its full text, so it is switched off here to keep it from showing
  // before its turn. The caller gets the object, not the Text, because activating the object is
  // what brings it back.
  title->gameObject().SetActive(false);
  texts.titleText = &title->gameObject();

  BuildFader(*canvas, manager);
  BuildTransition(*canvas, manager);
  engine::Button* skip =
      kit::Build(*canvas, kit::ButtonDef{.name = "ClickSkippBtn",
                                         .place = kit::Place::Centred({800.f, -450.f}, {300.f, 100.f}),
                                         .caption = "Skip"});
  Bind(*skip, manager, &OffroadIntroManager::ClickSkippBtn);
  texts.skipButton = &skip->gameObject();
  BuildWatchAdPanel(*canvas, manager);
  BuildNotAvailableNotice(*canvas, manager);
  manager.loading = BuildLoadingScreen(*canvas);
  return texts;
}

}  // namespace scenes
