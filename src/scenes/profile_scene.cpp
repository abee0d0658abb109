/*
 * Builds three screens on one canvas and wires them into a single handler, which is created first
 * because the buttons' callbacks and the picture pointers need it while the screens are being
 * made. Each picture grid is filled in one loop that also appends to the handler's matching list,
 * so a button's number and its list position stay equal. The avatar screen is the one shown at the
 * start, while the country and summary screens begin hidden.
 */
#include "scenes/profile_scene.h"

#include "menus/load_scene_manager.h"
#include "menus/profile_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/main_menu_scene_widgets.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

using namespace menu_widgets;
using game::ProfileHandler;

constexpr glm::vec4 kHighlightColor{1.f, 0.82f, 0.1f, 1.f};
constexpr glm::vec4 kPictureColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec2 kChoiceSize{200.f, 200.f};
constexpr int kGridColumns = 4;
// With twelve choices the lowest grid row is centred at -240 and ends at -340. These buttons reach
// up to -385, which leaves 45 units between them; a fourth row would run into them.
constexpr glm::vec2 kBackCentre{-700.f, -440.f};
constexpr glm::vec2 kNextCentre{0.f, -440.f};
constexpr glm::vec2 kNavigationSize{320.f, 110.f};

// Cells fill from left to right, then downwards. Index 5 gives column 1 and row 1, hence {290, 0}.
// Both the remainder and the division are done on integers before the cast, otherwise the row
// would be a fraction. Steps of 230 and 240 leave gaps of 30 and 40 between buttons of 200.
glm::vec2 GridCell(std::size_t index) {
  const auto column = static_cast<float>(index % kGridColumns);
  const auto row = static_cast<float>(index / kGridColumns);
  return {60.f + 230.f * column, 240.f - 240.f * row};
}

// One button of a picture grid, named after its binding ("ClickAvatarBtn 2"),
// with its selection frame, shown for the first entry.
engine::GameObject* ChoiceButton(engine::GameObject& screen, const std::string& operation, std::size_t index,
                                 const ProfileChoice& choice) {
  engine::Button* button =
      Button(operation + " " + std::to_string(index), screen, "", GridCell(index), kChoiceSize, kPictureColor);
  // This relies on the Button helper putting an Image on the button's own object.
  button->gameObject().GetComponent<engine::Image>()->sprite = choice.sprite;
  // Centred 80 below the middle and 40 high, the caption fills the strip from -100 to -60, just
  // inside the lower edge of the button.
  Label("Label", button->gameObject(), choice.label, {0.f, -80.f}, {200.f, 40.f}, 28);
  engine::GameObject* highlighter = Layer("highlighter", button->gameObject(), index == 0);
  auto* frame = highlighter->AddComponent<engine::Image>();
  frame->color = kHighlightColor;
  frame->sprite = "highlight_frame";
  // The frame is decoration lying on the button, so it is kept out of pointer hit tests.
  frame->raycastTarget = false;
  // The frame is returned rather than the button because the handler's list stores it; callers
  // reach the button through the frame's parent.
  return highlighter;
}

// The list must hold at least one entry, since the large picture starts with the first one's
// sprite, matching the frame that ChoiceButton shows for index 0.
engine::GameObject* AvatarScreen(engine::GameObject& canvas, ProfileHandler& handler,
                                 const std::vector<ProfileChoice>& avatars) {
  engine::GameObject* screen = Layer("avatarScreen", canvas);
  TitleBar(*screen, {0.f, 440.f}, {760.f, 120.f});
  Label("Title", *screen, "Choose your avatar", {0.f, 440.f}, {1000.f, 100.f}, 64);
  handler.selectedAvatarImage =
      Picture("selectedAvatarImage", *screen, {-500.f, 40.f}, {420.f, 420.f}, kPictureColor, avatars.front().sprite);
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    engine::GameObject* highlighter = ChoiceButton(*screen, "ClickAvatarBtn", i, avatars[i]);
    // Captured by value, so every button keeps its own number after the loop has moved on.
    const int index = static_cast<int>(i);
    highlighter->parent()->GetComponent<engine::Button>()->onClick.AddBound(
        &handler, [&handler, index] { handler.ClickAvatarBtn(index); });
    handler.avatarData.push_back({avatars[i].sprite, highlighter});
  }
  Button("SelectAvatarButton", *screen, "Next", kNextCentre, kNavigationSize, kPrimaryColor)
      ->onClick.Add(&handler, &ProfileHandler::SelectAvatarButton);
  return screen;
}

// Works like AvatarScreen, including the need for a non-empty list, but starts hidden and has a
// Back button as well.
engine::GameObject* CountryScreen(engine::GameObject& canvas, ProfileHandler& handler,
                                  const std::vector<ProfileChoice>& countries) {
  engine::GameObject* screen = Layer("countryScreen", canvas, false);
  TitleBar(*screen, {0.f, 440.f}, {760.f, 120.f});
  Label("Title", *screen, "Choose your country", {0.f, 440.f}, {1000.f, 100.f}, 64);
  handler.countryFlagImage =
      Picture("countryFlagImage", *screen, {-500.f, 40.f}, {420.f, 280.f}, kPictureColor, countries.front().sprite);
  for (std::size_t i = 0; i < countries.size(); ++i) {
    engine::GameObject* highlighter = ChoiceButton(*screen, "ClickCountryBtn", i, countries[i]);
    const int index = static_cast<int>(i);
    highlighter->parent()->GetComponent<engine::Button>()->onClick.AddBound(
        &handler, [&handler, index] { handler.ClickCountryBtn(index); });
    handler.countryData.push_back({countries[i].sprite, highlighter});
  }
  Button("CountryBackCLick", *screen, "Back", kBackCentre, kNavigationSize, kBackColor)
      ->onClick.Add(&handler, &ProfileHandler::CountryBackCLick);
  Button("SelectCountryButton", *screen, "Next", kNextCentre, kNavigationSize, kPrimaryColor)
      ->onClick.Add(&handler, &ProfileHandler::SelectCountryButton);
  return screen;
}

engine::GameObject* SummaryScreen(engine::GameObject& canvas, ProfileHandler& handler) {
  engine::GameObject* screen = Layer("profileScreen", canvas, false);
  TitleBar(*screen, {0.f, 440.f}, {760.f, 120.f});
  Label("Title", *screen, "Your profile", {0.f, 440.f}, {1000.f, 100.f}, 64);
  Picture("Card", *screen, {0.f, 60.f}, {1160.f, 560.f}, kTitleBarColor, "panel");
  // Neither summary picture is given a sprite here, because the player has not chosen yet; the
  // handler receives the pointers instead.
  handler.selectedAvatarImageProfile =
      Picture("selectedAvatarImageProfile", *screen, {-260.f, 60.f}, {420.f, 420.f}, kPictureColor);
  handler.selectedCountryImageProfile =
      Picture("selectedCountryImageProfile", *screen, {260.f, 60.f}, {420.f, 280.f}, kPictureColor);
  Button("ProfileBackClick", *screen, "Back", kBackCentre, kNavigationSize, kBackColor)
      ->onClick.Add(&handler, &ProfileHandler::ProfileBackClick);
  Button("SaveProfile", *screen, "Play", kNextCentre, kNavigationSize, kBuyColor)
      ->onClick.Add(&handler, &ProfileHandler::SaveProfile);
  return screen;
}

}  // namespace

void BuildProfileScene(engine::Scene&) {
  const ProfileSettings& data = ProfileData();
  auto* handler = engine::GameObject::Create("ProfileHandler")->AddComponent<ProfileHandler>();

  engine::GameObject* canvas = BuildSceneCanvas();
  Backdrop("Background", *canvas, "backdrop_day");
  handler->avatarScreen = AvatarScreen(*canvas, *handler, data.avatars);
  handler->countryScreen = CountryScreen(*canvas, *handler, data.countries);
  handler->profileScreen = SummaryScreen(*canvas, *handler);

  game::LoadSceneManager* loading = BuildLoadingScreen(*canvas);
  // The destination comes from the profile data, so changing where this scene leads needs no
  // change here.
  loading->nextSceneName = data.nextSceneName;
  handler->loadSceneManager = loading;
}

}  // namespace scenes
