/*
 * Builds the profile scene as three full screens on one canvas, with a single handler component
 * that moves between them. The handler is created first because the screen builders both write its
 * image fields and tie their buttons to its methods. Choices come from the profile settings: the
 * avatar and country lists become picture grids, and the position of a choice in its list is the
 * index passed to the handler on a click. The country and summary screens start inactive. Last
 * comes the loading screen, which is given the next scene's name and handed to the handler.
 */
#include "scenes/profile_scene.h"

#include "menus/load_scene_manager.h"
#include "menus/profile_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

using game::ProfileHandler;

constexpr glm::vec4 kHighlightColor{1.f, 0.82f, 0.1f, 1.f};
constexpr glm::vec4 kPictureColor{1.f, 1.f, 1.f, 1.f};
// A choice's picture, over its name in the cell's lower strip.
constexpr glm::vec2 kChoiceSize{200.f, 150.f};
// Lifts the picture above the centre of its cell to leave room for the name. With the 150 high
// picture raised by 25 it spans -50 to 100 around the cell centre, and the label spans -94 to -54,
// so the two do not overlap.
constexpr float kChoiceRaise = 25.f;
constexpr int kGridColumns = 4;
constexpr glm::vec2 kBackCentre{-700.f, -440.f};
constexpr glm::vec2 kNextCentre{0.f, -440.f};
constexpr glm::vec2 kNavigationSize{320.f, 110.f};

// Gives the centre of a cell, filling rows from left to right and then downwards, with y growing
// upwards. Index 5 is column 1 of row 1, which gives {290, 0}. The column step of 230 leaves a gap
// of 30 between pictures 200 wide.
glm::vec2 GridCell(std::size_t index) {
  const auto column = static_cast<float>(index % kGridColumns);
  const auto row = static_cast<float>(index / kGridColumns);
  return {60.f + 230.f * column, 240.f - 240.f * row};
}

// One button of a picture grid, named after its binding ("ClickAvatarBtn 2"),
// with its selection frame, shown for the first entry.
engine::GameObject* ChoiceButton(engine::GameObject& screen, const std::string& operation, std::size_t index,
                                 const ProfileChoice& choice) {
  engine::Button* button = kit::Build(screen, kit::ButtonDef{.name = operation + " " + std::to_string(index),
                                                             .place = kit::Place::Centred(GridCell(index) + glm::vec2(0.f, kChoiceRaise), kChoiceSize),
                                                             .caption = "",
                                                             .color = kPictureColor});
  // The definition above carries no picture, so the choice's sprite is set on the button's own
  // image afterwards.
  button->gameObject().GetComponent<engine::Image>()->sprite = choice.sprite;
  // Placed relative to the button, not the cell: half the picture height plus 24 below its centre,
  // so the label moves along if the picture size changes.
  kit::Build(button->gameObject(), kit::TextDef{.name = "Label",
                                                .place = kit::Place::Centred({0.f, -kChoiceSize.y * 0.5f - 24.f}, {220.f, 40.f}),
                                                .text = choice.label,
                                                .fontSize = 28});
  // The frame is a child of the button, and callers rely on that: they get the button back through
  // the frame's parent. Putting another object in between would break the click wiring.
  return &kit::Build(
              button->gameObject(),
              kit::ImageDef{
                  .name = "highlighter", .color = kHighlightColor, .sprite = "highlight_frame", .active = index == 0})
              ->gameObject();
}

// Needs at least one avatar, because the large preview takes front() of the list. That same first
// entry is the one ChoiceButton shows highlighted, so the preview and the frame agree before the
// player has tapped anything.
engine::GameObject* AvatarScreen(engine::GameObject& canvas, ProfileHandler& handler,
                                 const std::vector<ProfileChoice>& avatars) {
  engine::GameObject* screen = kit::Build(canvas, kit::PanelDef{.name = "avatarScreen"});
  kit::BuildTitle(*screen, kit::TextDef{.name = "Title",
                                        .place = kit::Place::Centred({0.f, 440.f}, {1000.f, 100.f}),
                                        .text = "Choose your avatar",
                                        .fontSize = 64}, {760.f, 120.f});
  handler.selectedAvatarImage =
      kit::Build(*screen, kit::ImageDef{.name = "selectedAvatarImage",
                                        .place = kit::Place::Centred({-500.f, 40.f}, {420.f, 420.f}),
                                        .color = kPictureColor,
                                        .sprite = avatars.front().sprite});
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    engine::GameObject* highlighter = ChoiceButton(*screen, "ClickAvatarBtn", i, avatars[i]);
    // Copied into a constant for the lambda to capture by value. Capturing the loop counter by
    // reference would leave the click handlers with a dangling reference once the loop ends.
    const int index = static_cast<int>(i);
    // The lambda refers to the handler component itself, not to this function's parameter, so it
    // stays usable after the function returns as long as the component exists.
    highlighter->parent()->GetComponent<engine::Button>()->onClick.AddBound(
        &handler, [&handler, index] { handler.ClickAvatarBtn(index); });
    // Pushed in list order, so entry i here is the choice whose button sends index i. Skipping or
    // reordering entries in this loop would make a tap refer to the wrong picture and frame.
    handler.avatarData.push_back({avatars[i].sprite, highlighter});
  }
  kit::Build(*screen, kit::ButtonDef{.name = "SelectAvatarButton",
                                     .place = kit::Place::Centred(kNextCentre, kNavigationSize),
                                     .caption = "Next",
                                     .color = kit::palette::kPrimary})
      ->onClick.Add(&handler, &ProfileHandler::SelectAvatarButton);
  return screen;
}

// Works like AvatarScreen, including the need for a list that is not empty, but starts inactive
// and has a Back button as well as Next. The preview is 420 by 280 instead of square, to suit a
// flag.
engine::GameObject* CountryScreen(engine::GameObject& canvas, ProfileHandler& handler,
                                  const std::vector<ProfileChoice>& countries) {
  engine::GameObject* screen = kit::Build(canvas, kit::PanelDef{.name = "countryScreen", .active = false});
  kit::BuildTitle(*screen, kit::TextDef{.name = "Title",
                                        .place = kit::Place::Centred({0.f, 440.f}, {1000.f, 100.f}),
                                        .text = "Choose your country",
                                        .fontSize = 64}, {760.f, 120.f});
  handler.countryFlagImage =
      kit::Build(*screen, kit::ImageDef{.name = "countryFlagImage",
                                        .place = kit::Place::Centred({-500.f, 40.f}, {420.f, 280.f}),
                                        .color = kPictureColor,
                                        .sprite = countries.front().sprite});
  for (std::size_t i = 0; i < countries.size(); ++i) {
    engine::GameObject* highlighter = ChoiceButton(*screen, "ClickCountryBtn", i, countries[i]);
    const int index = static_cast<int>(i);
    highlighter->parent()->GetComponent<engine::Button>()->onClick.AddBound(
        &handler, [&handler, index] { handler.ClickCountryBtn(index); });
    handler.countryData.push_back({countries[i].sprite, highlighter});
  }
  kit::Build(*screen, kit::ButtonDef{.name = "CountryBackCLick",
                                     .place = kit::Place::Centred(kBackCentre, kNavigationSize),
                                     .caption = "Back",
                                     .color = kit::palette::kBack})
      ->onClick.Add(&handler, &ProfileHandler::CountryBackCLick);
  kit::Build(*screen, kit::ButtonDef{.name = "SelectCountryButton",
                                     .place = kit::Place::Centred(kNextCentre, kNavigationSize),
                                     .caption = "Next",
                                     .color = kit::palette::kPrimary})
      ->onClick.Add(&handler, &ProfileHandler::SelectCountryButton);
  return screen;
}

// Shows the two chosen pictures side by side. Neither image gets a sprite here, since nothing has
// been chosen at build time; the handler receives both pointers instead. The button captioned
// "Play" is the one that calls SaveProfile.
engine::GameObject* SummaryScreen(engine::GameObject& canvas, ProfileHandler& handler) {
  engine::GameObject* screen = kit::Build(canvas, kit::PanelDef{.name = "profileScreen", .active = false});
  kit::BuildTitle(*screen, kit::TextDef{.name = "Title",
                                        .place = kit::Place::Centred({0.f, 440.f}, {1000.f, 100.f}),
                                        .text = "Your profile",
                                        .fontSize = 64}, {760.f, 120.f});
  kit::Build(*screen, kit::ImageDef{.name = "Card",
                                    .place = kit::Place::Centred({0.f, 60.f}, {1160.f, 560.f}),
                                    .color = kit::palette::kTitleBar,
                                    .sprite = "panel"});
  handler.selectedAvatarImageProfile =
      kit::Build(*screen, kit::ImageDef{.name = "selectedAvatarImageProfile",
                                        .place = kit::Place::Centred({-260.f, 60.f}, {420.f, 420.f}),
                                        .color = kPictureColor});
  handler.selectedCountryImageProfile =
      kit::Build(*screen, kit::ImageDef{.name = "selectedCountryImageProfile",
                                        .place = kit::Place::Centred({260.f, 60.f}, {420.f, 280.f}),
                                        .color = kPictureColor});
  kit::Build(*screen, kit::ButtonDef{.name = "ProfileBackClick",
                                     .place = kit::Place::Centred(kBackCentre, kNavigationSize),
                                     .caption = "Back",
                                     .color = kit::palette::kBack})
      ->onClick.Add(&handler, &ProfileHandler::ProfileBackClick);
  kit::Build(*screen, kit::ButtonDef{.name = "SaveProfile",
                                     .place = kit::Place::Centred(kNextCentre, kNavigationSize),
                                     .caption = "Play",
                                     .color = kit::palette::kBuy})
      ->onClick.Add(&handler, &ProfileHandler::SaveProfile);
  return screen;
}

}  // namespace

void BuildProfileScene(engine::Scene&) {
  const ProfileSettings& data = ProfileData();
  // Lives on an object of its own, outside the canvas, so switching screens off does not touch it.
  auto* handler = engine::GameObject::Create("ProfileHandler")->AddComponent<ProfileHandler>();

  engine::GameObject* canvas = BuildSceneCanvas();
  kit::Build(*canvas, kit::ImageDef{.name = "Background", .sprite = "backdrop_day", .takesTaps = true});
  // The returned roots are what the handler needs to tell the screens apart; the buttons inside
  // them reach it through the wiring done in the builders.
  handler->avatarScreen = AvatarScreen(*canvas, *handler, data.avatars);
  handler->countryScreen = CountryScreen(*canvas, *handler, data.countries);
  handler->profileScreen = SummaryScreen(*canvas, *handler);

  game::LoadSceneManager* loading = BuildLoadingScreen(*canvas);
  // The destination comes from the settings, so the scene that follows the profile can be changed
  // in the data file without touching this code.
  loading->nextSceneName = data.nextSceneName;
  handler->loadSceneManager = loading;
}

}  // namespace scenes
