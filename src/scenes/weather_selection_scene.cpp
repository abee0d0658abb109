/*
 * Builds the weather picker and supplies the price, effect and sprite of each weather. The data
 * starts as a built-in list, is overlaid with the valid entries of the JSON file, and is cached on
 * first use by WeatherData. The scene builder turns each entry into a tile and stores the tile's
 * record in the WeatherSelection component, which also receives the taps, the coin text, the
 * not-enough panel and the loading screen. Build order matters on the canvas, since later children
 * draw over earlier ones: tiles first, then the panel, then the loading screen.
 */
#include "scenes/weather_selection_scene.h"

#include "menus/load_scene_manager.h"
#include "menus/weather_name.h"
#include "menus/weather_selection.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/asset_paths.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/main_menu_scene_widgets.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <cctype>
#include <optional>
#include <string>

namespace scenes {

namespace {

constexpr glm::vec4 kPriceStripColor{0.05f, 0.07f, 0.1f, 0.55f};

using nlohmann::json;

constexpr int kColumns = 3;
// Tiles are placed 520 apart across and 360 down, so this size leaves gaps of 80 and 60 between
// them.
constexpr glm::vec2 kWeatherButtonSize{440.f, 300.f};
constexpr glm::vec2 kWideButtonSize{520.f, 120.f};
using menu_widgets::kButtonColor;
constexpr glm::vec4 kPanelColor{0.05f, 0.07f, 0.12f, 0.92f};
constexpr glm::vec4 kTileColor{1.f, 1.f, 1.f, 1.f};  // weather tiles paint their own sky

// The index counts from 0, as in the JSON list, so "weathers[2]" is the third entry.
void Bad(std::size_t index, const std::string& why) {
  engine::Log::Error(std::string(kWeathersFile) + ": weathers[" + std::to_string(index) + "] " + why +
                     "; skipping it (the built-in entry stays)");
}

// An empty result means a bad value and is distinct from None, which is a valid choice. The match
// is exact and case-sensitive, so "Rain" is refused.
std::optional<WeatherEffect> ParseEffect(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string name = value.get<std::string>();
  if (name == "none") return WeatherEffect::None;
  if (name == "rain") return WeatherEffect::Rain;
  if (name == "snow") return WeatherEffect::Snow;
  return std::nullopt;
}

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

// Builds one tile and returns the record the screen keeps for it. The record points at the tile's
// own padlock and price text, so the screen can update them later without searching for them.
game::Weather WeatherButton(engine::GameObject& parent, game::WeatherSelection& screen, const WeatherEntry& entry) {
  const int k = entry.weather;
  const std::string name(game::WeathersName(k));
  // The weather's number alone decides the place: k = 0 gives x = -520, y = 150, and k = 5 gives
  // column 2, row 1, so x = 520, y = -210. The second row ends at y = -360, just above the Back
  // button, whose top edge is at -385.
  const glm::vec2 offset{(static_cast<float>(k % kColumns) - 1.f) * 520.f, 150.f - static_cast<float>(k / kColumns) * 360.f};
  engine::GameObject* o = Rect("Weather " + name, parent, offset, kWeatherButtonSize);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = entry.sprite;
  image->color = kTileColor;
  o->AddComponent<game::WeatherName>()->weatherName = entry.weather;
  Label("Label", *o, name, {0.f, 105.f}, {400.f, 70.f}, 46);
  auto* button = o->AddComponent<engine::Button>();

  // A plain pointer is captured rather than the reference parameter, and the screen must exist for
  // as long as the tile can be tapped.
  game::WeatherSelection* target = &screen;
  switch (entry.effect) {
    case WeatherEffect::Rain: button->onClick.AddBound(target, [target] { target->BarishKarniha(true); }); break;
    case WeatherEffect::Snow: button->onClick.AddBound(target, [target] { target->SnowKarniha(true); }); break;
    // A weather without an effect switches both flags off, so a choice of rain or snow made
    // earlier does not carry over.
    case WeatherEffect::None:
      button->onClick.AddBound(target, [target] {
        target->BarishKarniha(false);
        target->SnowKarniha(false);
      });
      break;
  }
  // Registered after the effect handler, so with handlers run in the order they were added, the
  // flags are already set when the click is processed.
  button->onClick.Add(target, &game::WeatherSelection::ClickWeather);

  game::Weather weather;
  weather.w_Name = entry.weather;
  weather.price = entry.price;
  auto* lock = Rect("LockImage", *o, {165.f, 95.f}, {80.f, 80.f})->AddComponent<engine::Image>();
  lock->sprite = "padlock";
  // The padlock lies on the tile's corner and must let taps through to the button.
  lock->raycastTarget = false;
  weather.LockImage = &lock->gameObject();
  // A dark strip under the price, so it reads on the pale tiles too.
  menu_widgets::Picture("PriceStrip", *o, {-10.f, -108.f}, {250.f, 64.f}, kPriceStripColor, "panel");
  menu_widgets::Picture("CoinIcon", *o, {-70.f, -108.f}, {48.f, 48.f}, menu_widgets::kCoinColor, "coin");
  weather.priceText = Label("priceText", *o, std::to_string(entry.price), {20.f, -108.f}, {160.f, 60.f}, 40);
  return weather;
}

// Fills in the panel and leaves it hidden. The screen gets the pointer in NotenoughPanel and can
// show it from there.
void BuildNotEnoughPanel(engine::GameObject& canvas, game::WeatherSelection& screen) {
  engine::GameObject* panel = Stretched("NotenoughPanel", canvas);
  panel->AddComponent<engine::Image>()->color = kPanelColor;
  menu_widgets::Picture("Frame", *panel, {0.f, 20.f}, {1000.f, 620.f}, menu_widgets::kPanelColor, "panel");
  menu_widgets::Picture("CoinIcon", *panel, {0.f, 250.f}, {110.f, 110.f}, menu_widgets::kCoinColor, "coin");
  Label("Message", *panel, "Not enough coins", {0.f, 140.f}, {1400.f, 120.f}, 64);
  MakeButton("WatchWeatherAdReward", *panel, "Watch a video to unlock", {0.f, -20.f}, {720.f, 130.f},
             menu_widgets::kVideoColor)
      ->onClick.Add(&screen, &game::WeatherSelection::WatchWeatherAdReward);
  MakeButton("CloseNotEnough", *panel, "Close", {0.f, -200.f}, kWideButtonSize, menu_widgets::kBackColor)
      ->onClick.Add(&screen, &game::WeatherSelection::CloseNotEnough);
  screen.NotenoughPanel = panel;
  panel->SetActive(false);
}

}  // namespace

WeatherList DefaultWeatherList() {
  // Both tables are indexed by the Weathers value, so their order must follow the enum. For
  // example, index 5 is Snow, with price 1200 and the snow effect.
  constexpr int kPrices[game::kWeatherCount] = {0, 300, 500, 700, 900, 1200};
  constexpr WeatherEffect kEffects[game::kWeatherCount] = {WeatherEffect::None, WeatherEffect::None,
                                                           WeatherEffect::Rain, WeatherEffect::Rain,
                                                           WeatherEffect::None, WeatherEffect::Snow};
  WeatherList list;
  for (int k = 0; k < game::kWeatherCount; ++k) {
    WeatherEntry& e = list[static_cast<std::size_t>(k)];
    e.weather = static_cast<game::Weathers>(k);
    e.price = kPrices[k];
    e.effect = kEffects[k];
    std::string sprite(game::WeathersName(k));
    // tolower is undefined for negative values, hence the cast to unsigned char first. "Snow"
    // becomes "snow" and the sprite "weather_snow".
    for (char& c : sprite) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    e.sprite = "weather_" + sprite;
  }
  return list;
}

// Each entry is checked completely before anything is written, so a bad one never leaves a weather
// half changed. Results are stored by weather number, which makes the order of entries in the file
// irrelevant.
WeatherList ReadWeatherList(const json& data) {
  WeatherList list = DefaultWeatherList();
  if (!data.is_object() || !data.contains("weathers") || !data["weathers"].is_array()) {
    engine::Log::Error(std::string(kWeathersFile) + ": expected an object with a 'weathers' list; using the built-in weathers");
    return list;
  }
  std::array<bool, game::kWeatherCount> seen{};
  const json& entries = data["weathers"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const json& e = entries[i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      Bad(i, "needs a 'name' text");
      continue;
    }
    const std::optional<game::Weathers> weather = game::ParseWeathers(e["name"].get<std::string>());
    if (!weather) {
      Bad(i, "names no weather (Sunny, Night, Thunder, Rainy, Cloudy, Snow)");
      continue;
    }
    if (seen[static_cast<std::size_t>(*weather)]) {
      Bad(i, "repeats " + e["name"].get<std::string>());
      continue;
    }
    // The type test has to come first, because reading a number out of a text value throws. A
    // price written as 300.0 is refused as well, since it is not stored as an integer.
    if (!e.contains("price") || !e["price"].is_number_integer() || e["price"].get<long long>() < 0 ||
        e["price"].get<long long>() > kMaxWeatherPrice) {
      Bad(i, "needs a whole 'price' from 0 to " + std::to_string(kMaxWeatherPrice));
      continue;
    }
    // A missing effect means None, not the built-in effect: a Rainy entry without one loses its
    // rain. A missing sprite, by contrast, keeps the built-in picture.
    std::optional<WeatherEffect> effect = WeatherEffect::None;
    if (e.contains("effect")) effect = ParseEffect(e["effect"]);
    if (!effect) {
      Bad(i, "has an 'effect' other than \"none\", \"rain\" or \"snow\"");
      continue;
    }
    if (e.contains("sprite") && !e["sprite"].is_string()) {
      Bad(i, "has a 'sprite' that is not a text");
      continue;
    }
    // Marked only after all checks pass, so a rejected entry does not block a later one. With
    // Night at -5 and then Night at 200, the second is applied.
    seen[static_cast<std::size_t>(*weather)] = true;
    WeatherEntry& entry = list[static_cast<std::size_t>(*weather)];
    // The range check above keeps the value at or below 1000000, so the narrowing to int loses
    // nothing.
    entry.price = static_cast<int>(e["price"].get<long long>());
    entry.effect = *effect;
    if (e.contains("sprite")) entry.sprite = e["sprite"].get<std::string>();
  }
  // Checked after the loop so that it covers whatever the file set: a Sunny price of 50 is logged
  // and becomes 0.
  if (list[game::Sunny].price != 0) {
    engine::Log::Error(std::string(kWeathersFile) + ": Sunny is always owned, so its price must be 0; using 0");
    list[game::Sunny].price = 0;
  }
  return list;
}

const WeatherList& WeatherData() {
  // The lambda runs on the first call only, so edits to the file show up after a restart. The
  // returned reference stays valid for the rest of the run.
  static const WeatherList list = [] {
    const std::optional<json> file = LoadDataFile(kWeathersFile);
    return file ? ReadWeatherList(*file) : DefaultWeatherList();
  }();
  return list;
}

void BuildWeatherSelectionScene(engine::Scene&) {
  engine::GameObject* canvas = BuildSceneCanvas();
  menu_widgets::Backdrop("Background", *canvas, "backdrop_day");
  auto* screen = engine::GameObject::Create("WeatherSelection", canvas)->AddComponent<game::WeatherSelection>();
  // The box goes in before the number, so the number is drawn over it.
  menu_widgets::CoinBox("topCashBox", *canvas, {740.f, 370.f}, {360.f, 90.f});
  screen->topCash = Label("topCash", *canvas, "0", {780.f, 370.f}, {260.f, 80.f}, 48);
  menu_widgets::TitleBar(*canvas, {0.f, 430.f}, {760.f, 130.f});
  Label("Title", *canvas, "Select Weather", {0.f, 430.f}, {1200.f, 120.f}, 72);

  engine::GameObject* buttons = Stretched("weatherCP", *canvas);
  // The group sits on the tiles' parent, so the screen can treat all tiles as one. Back, the panel
  // and the loading screen hang on the canvas itself and are not affected by it.
  screen->weatherCP = buttons->AddComponent<engine::CanvasGroup>();
  // The list is in weather order, so weathers[k] is the record of weather k.
  for (const WeatherEntry& entry : WeatherData()) screen->weathers.push_back(WeatherButton(*buttons, *screen, entry));

  MakeButton("BackToLevl", *canvas, "Back", {-700.f, -440.f}, {360.f, 110.f}, menu_widgets::kBackColor)
      ->onClick.Add(screen, &game::WeatherSelection::BackToLevl);
  BuildNotEnoughPanel(*canvas, *screen);
  screen->loading = BuildLoadingScreen(*canvas);
}

}  // namespace scenes
