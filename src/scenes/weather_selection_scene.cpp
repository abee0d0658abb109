/*
 * Builds the weather picker screen and supplies the list of weathers it shows. DefaultWeatherList
 * fills every entry, then ReadWeatherList overwrites the ones the data describes correctly, so bad
 * data still leaves a complete list; WeatherData keeps the result for the whole run.
 * BuildWeatherSelectionScene creates the WeatherSelection component before the tiles, the
 * not-enough panel and Back, because their clicks are bound to it, and hands it the objects it
 * works with. An entry's position in the list equals its enum value, and both the parsing and the
 * tile layout rely on that.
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
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"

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
constexpr glm::vec2 kWeatherButtonSize{440.f, 300.f};
constexpr glm::vec2 kWideButtonSize{520.f, 120.f};
constexpr glm::vec4 kTileColor{1.f, 1.f, 1.f, 1.f};  // weather tiles paint their own sky

// Only logs; the caller must `continue` itself. The message's promise that the built-in entry
// stays holds because callers finish all their checks before they write to the list. The index
// counts from 0, so the third entry is reported as weathers[2].
void Bad(std::size_t index, const std::string& why) {
  engine::Log::Error(std::string(kWeathersFile) + ": weathers[" + std::to_string(index) + "] " + why +
                     "; skipping it (the built-in entry stays)");
}

// An empty result means a bad value, which is different from WeatherEffect::None, a valid choice.
// The match is exact and case-sensitive: "rain" is accepted, "Rain" and a JSON null are not.
std::optional<WeatherEffect> ParseEffect(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string name = value.get<std::string>();
  if (name == "none") return WeatherEffect::None;
  if (name == "rain") return WeatherEffect::Rain;
  if (name == "snow") return WeatherEffect::Snow;
  return std::nullopt;
}

// Builds one tile and returns the record the screen keeps for it, holding the padlock object and
// the price text so that both can be reached later. The record's name and price come from the same
// entry as the tile's label and click effect, so they cannot disagree.
game::Weather WeatherButton(engine::GameObject& parent, game::WeatherSelection& screen, const WeatherEntry& entry) {
  const int k = entry.weather;
  const std::string name(game::WeathersName(k));
  // Places the tiles in rows of three around the parent's centre. Weather 4 has column 4 % 3 = 1
  // and row 4 / 3 = 1, which gives (0, -210); weather 0 lands at (-520, 150). Steps of 520 and 360
  // leave gaps of 80 and 60 between tiles of 440 by 300, so change the steps together with
  // kWeatherButtonSize.
  const glm::vec2 offset{(static_cast<float>(k % kColumns) - 1.f) * 520.f, 150.f - static_cast<float>(k / kColumns) * 360.f};
  engine::Image* image = kit::Build(parent, kit::ImageDef{.name = "Weather " + name,
                                                          .place = kit::Place::Centred(offset, kWeatherButtonSize),
                                                          .color = kTileColor,
                                                          .sprite = entry.sprite,
                                                          .takesTaps = true});
  engine::GameObject* o = &image->gameObject();
  o->AddComponent<game::WeatherName>()->weatherName = entry.weather;
  kit::Build(
      *o,
      kit::TextDef{
          .name = "Label", .place = kit::Place::Centred({0.f, 105.f}, {400.f, 70.f}), .text = name, .fontSize = 46});
  auto* button = o->AddComponent<engine::Button>();

  game::WeatherSelection* target = &screen;
  // The None case calls both setters with false, while Rain and Snow each call only their own
  // setter with true.
  switch (entry.effect) {
    case WeatherEffect::Rain: button->onClick.AddBound(target, [target] { target->BarishKarniha(true); }); break;
    case WeatherEffect::Snow: button->onClick.AddBound(target, [target] { target->SnowKarniha(true); }); break;
    case WeatherEffect::None:
      button->onClick.AddBound(target, [target] {
        target->BarishKarniha(false);
        target->SnowKarniha(false);
      });
      break;
  }
  // Every tile gets this listener, whatever its effect. It is added after the effect listener, an
  // order to keep if ClickWeather is to find the flags already set.
  button->onClick.Add(target, &game::WeatherSelection::ClickWeather);

  game::Weather weather;
  weather.w_Name = entry.weather;
  weather.price = entry.price;
  engine::Image* lock = kit::Build(*o, kit::ImageDef{.name = "LockImage",
                                                     .place = kit::Place::Centred({165.f, 95.f}, {80.f, 80.f}),
                                                     .sprite = "padlock"});
  weather.LockImage = &lock->gameObject();
  // A dark strip under the price, so it reads on the pale tiles too.
  kit::Build(*o, kit::ImageDef{.name = "PriceStrip",
                               .place = kit::Place::Centred({-10.f, -108.f}, {250.f, 64.f}),
                               .color = kPriceStripColor,
                               .sprite = "panel"});
  // Coin and price share the strip's height of -108 and fit inside its width: the strip spans x
  // -135 to 115, the coin -94 to -46 and the price box -60 to 100.
  kit::Build(*o, kit::ImageDef{.name = "CoinIcon",
                               .place = kit::Place::Centred({-70.f, -108.f}, {48.f, 48.f}),
                               .color = kit::palette::kCoin,
                               .sprite = "coin"});
  weather.priceText = kit::Build(*o, kit::TextDef{.name = "priceText",
                                                  .place = kit::Place::Centred({20.f, -108.f}, {160.f, 60.f}),
                                                  .text = std::to_string(entry.price),
                                                  .fontSize = 40});
  return weather;
}

// Builds the panel with its two buttons, both bound to the screen, and leaves it hidden. The
// screen receives the pointer in NotenoughPanel, so it can show the panel without searching for
// it.
void BuildNotEnoughPanel(engine::GameObject& canvas, game::WeatherSelection& screen) {
  engine::GameObject* panel =
      &kit::Build(canvas, kit::ImageDef{.name = "NotenoughPanel", .color = kit::palette::kPanel, .takesTaps = true})
           ->gameObject();
  kit::Build(*panel, kit::ImageDef{.name = "Frame",
                                   .place = kit::Place::Centred({0.f, 20.f}, {1000.f, 620.f}),
                                   .color = kit::palette::kPanel,
                                   .sprite = "panel"});
  kit::Build(*panel, kit::ImageDef{.name = "CoinIcon",
                                   .place = kit::Place::Centred({0.f, 250.f}, {110.f, 110.f}),
                                   .color = kit::palette::kCoin,
                                   .sprite = "coin"});
  kit::Build(*panel, kit::TextDef{.name = "Message",
                                  .place = kit::Place::Centred({0.f, 140.f}, {1400.f, 120.f}),
                                  .text = "Not enough coins",
                                  .fontSize = 64});
  kit::Build(*panel, kit::ButtonDef{.name = "WatchWeatherAdReward",
                                    .place = kit::Place::Centred({0.f, -20.f}, {720.f, 130.f}),
                                    .caption = "Watch a video to unlock",
                                    .color = kit::palette::kVideo,
                                    .fontSize = 44})
      ->onClick.Add(&screen, &game::WeatherSelection::WatchWeatherAdReward);
  kit::Build(*panel, kit::ButtonDef{.name = "CloseNotEnough",
                                    .place = kit::Place::Centred({0.f, -200.f}, kWideButtonSize),
                                    .caption = "Close",
                                    .color = kit::palette::kBack,
                                    .fontSize = 44})
      ->onClick.Add(&screen, &game::WeatherSelection::CloseNotEnough);
  screen.NotenoughPanel = panel;
  panel->SetActive(false);
}

}  // namespace

WeatherList DefaultWeatherList() {
  // Both tables are indexed by enum value. If kWeatherCount grows without new values here, the
  // added weathers silently become free and without effect; if it shrinks, the surplus values stop
  // the build.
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
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF. The name "Snow" gives the sprite "weather_snow".
    for (char& c : sprite) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    e.sprite = "weather_" + sprite;
  }
  return list;
}

// Starts from the built-in list and changes an entry only after all checks on its replacement have
// passed, so a rejected one never leaves a half-updated weather. An empty 'weathers' list is
// accepted and simply yields the defaults.
WeatherList ReadWeatherList(const json& data) {
  WeatherList list = DefaultWeatherList();
  // The order of these tests matters: operator[] on a const json object requires the key to exist,
  // so contains() has to come first. The checks on each entry below follow the same pattern.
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
    // The value is compared as long long before it is narrowed to int. An unsigned number too
    // large for long long turns negative and fails the first comparison, and 300.0 is refused
    // because JSON stores it as a floating-point number.
    if (!e.contains("price") || !e["price"].is_number_integer() || e["price"].get<long long>() < 0 ||
        e["price"].get<long long>() > kMaxWeatherPrice) {
      Bad(i, "needs a whole 'price' from 0 to " + std::to_string(kMaxWeatherPrice));
      continue;
    }
    // A missing 'effect' means None, not the built-in effect: an entry for weather 2, which has
    // Rain by default, loses the rain if it omits the key. A missing 'sprite', by contrast, keeps
    // the built-in one.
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
    // Marked only once the entry is known to be good, so a rejected entry does not block a later
    // one of the same name. With prices -5, 800 and 900 for one weather, the first is refused, 800
    // is applied and the third is reported as a repeat.
    seen[static_cast<std::size_t>(*weather)] = true;
    WeatherEntry& entry = list[static_cast<std::size_t>(*weather)];
    entry.price = static_cast<int>(e["price"].get<long long>());
    entry.effect = *effect;
    if (e.contains("sprite")) entry.sprite = e["sprite"].get<std::string>();
  }
  // Only the price is corrected; an effect or sprite given for Sunny still applies.
  if (list[game::Sunny].price != 0) {
    engine::Log::Error(std::string(kWeathersFile) + ": Sunny is always owned, so its price must be 0; using 0");
    list[game::Sunny].price = 0;
  }
  return list;
}

const WeatherList& WeatherData() {
  // A function-local static is initialised on the first call, even if several threads arrive
  // together, and the returned reference stays valid until the program exits. Edits to the data
  // during a run are not picked up.
  static const WeatherList list = [] {
    const std::optional<json> file = LoadDataFile(kWeathersFile);
    return file ? ReadWeatherList(*file) : DefaultWeatherList();
  }();
  return list;
}

void BuildWeatherSelectionScene(engine::Scene&) {
  engine::GameObject* canvas = BuildSceneCanvas();
  engine::Image* background =
      kit::Build(*canvas, kit::ImageDef{.name = "Background", .sprite = "backdrop_day", .takesTaps = true});
  auto* screen = engine::GameObject::Create("WeatherSelection", canvas)->AddComponent<game::WeatherSelection>();
  screen->background = background;
  screen->modeBackdrops = {"backdrop_day", "backdrop_countryside"};  // City, OffRoad
  kit::BuildCoinBox(*canvas, "topCashBox", kit::Place::Centred({740.f, 370.f}, {360.f, 90.f}));
  screen->topCash = kit::Build(
      *canvas,
      kit::TextDef{
          .name = "topCash", .place = kit::Place::Centred({780.f, 370.f}, {260.f, 80.f}), .text = "0", .fontSize = 48});
  kit::BuildTitle(*canvas, kit::TextDef{.name = "Title",
                                        .place = kit::Place::Centred({0.f, 430.f}, {1200.f, 120.f}),
                                        .text = "Select Weather",
                                        .fontSize = 72}, {760.f, 130.f});

  engine::GameObject* buttons = kit::Build(*canvas, kit::PanelDef{.name = "weatherCP"});
  // One group on the tiles' common parent covers all of them, while Back, the coin counter and the
  // not-enough panel hang directly on the canvas and stay outside it.
  screen->weatherCP = buttons->AddComponent<engine::CanvasGroup>();
  // Pushing in list order makes weathers[k] the record of weather k.
  for (const WeatherEntry& entry : WeatherData()) screen->weathers.push_back(WeatherButton(*buttons, *screen, entry));

  kit::Build(*canvas, kit::ButtonDef{.name = "BackToLevl",
                                     .place = kit::Place::Centred({-700.f, -440.f}, {360.f, 110.f}),
                                     .caption = "Back",
                                     .color = kit::palette::kBack,
                                     .fontSize = 44})
      ->onClick.Add(screen, &game::WeatherSelection::BackToLevl);
  BuildNotEnoughPanel(*canvas, *screen);
  screen->loading = BuildLoadingScreen(*canvas);
}

}  // namespace scenes
