/*
 * Builds the advert UI and wires it to the components that run it. Settings come first: built-in
 * values, overlaid with the facade's values from the data files and then with the places and sizes
 * of the banner units. AddAdPlacements next creates a canvas under the services object, hands its
 * hidden areas and panels to AdsCalling and AdsController, and ends with the test panel, whose
 * buttons call Testingads. A slot number ties a banner unit to its area and its test buttons.
 * AdmobManager has to be on the services object or below it beforehand.
 */
#include "scenes/ad_placements_builder.h"

#include "ads/admob_manager.h"
#include "ads/ads_calling.h"
#include "ads/ads_controller.h"
#include "ads/ad_test_panel_switch.h"
#include "ads/testingads.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/asset_paths.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace scenes {

namespace {

// Banner sizes are in points of the advert screen (960x540); the canvas is 1920x1080.
constexpr float kPointsToCanvas = 2.f;
constexpr int kSortingOrder = 900;  // adverts draw over every screen of the game

void Problem(const std::string& where, const std::string& text) { engine::Log::Error(where + ": " + text); }

// The value in out is both the default and the result. A missing key leaves it alone without a
// message, while a wrong type, such as 1 or "true", is logged together with the value that stays.
void ReadBool(const nlohmann::json& object, const char* key, bool& out, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_boolean()) {
    Problem(where, std::string("\"") + key + "\" must be true or false; keeping " + (out ? "true" : "false"));
    return;
  }
  out = it->get<bool>();
}

// Layout helpers: objects named after the fields that refer to them.

engine::RectTransform* Rect(engine::GameObject* o) {
  // Reuses a rect the object already has, so it can be called again on a finished object, as is
  // done for the loading bar's fill.
  auto* rt = o->GetComponent<engine::RectTransform>();
  return rt ? rt : o->AddComponent<engine::RectTransform>();
}

// A rect whose pivot sits at the anchor point (fractions of the parent).
engine::GameObject* Anchored(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 offset = {0.f, 0.f}) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  engine::RectTransform* rt = Rect(o);
  // With both anchors on one point, sizeDelta is the rect's full size. Sharing that point with the
  // pivot makes the rect grow inward from a corner: anchor {1, 0} with offset {-40, 40} puts its
  // bottom right corner 40 units in from the parent's.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  return o;
}

engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  Rect(o)->Stretch();
  return o;
}

engine::Image* AddImage(engine::GameObject* o, glm::vec4 color) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

// The label is a child that fills its parent, so it follows the parent's size and is hidden along
// with it.
engine::Text* AddLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                       glm::vec4 color = {1.f, 1.f, 1.f, 1.f}) {
  engine::GameObject* o = Stretched(name, parent);
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = color;
  // Labels lie over button images; taking no raycasts, they leave the press to the button beneath.
  label->raycastTarget = false;
  return label;
}

// Returns the object it was given, so a panel can be hidden and stored in a component's field in
// one statement.
engine::GameObject* Hidden(engine::GameObject* o) {
  o->SetActive(false);
  return o;
}

// Banner unit values of data/ads.json, turned into canvas rects.

std::optional<glm::vec2> PositionAnchor(std::string_view position) {
  // Fractions of the canvas with y going up, so 1 is the top edge. Names must match exactly, case
  // included; the caller treats no result as an unusable unit.
  if (position == "Top") return glm::vec2{0.5f, 1.f};
  if (position == "Bottom") return glm::vec2{0.5f, 0.f};
  if (position == "TopLeft") return glm::vec2{0.f, 1.f};
  if (position == "TopRight") return glm::vec2{1.f, 1.f};
  if (position == "BottomLeft") return glm::vec2{0.f, 0.f};
  if (position == "BottomRight") return glm::vec2{1.f, 0.f};
  if (position == "Center") return glm::vec2{0.5f, 0.5f};
  return std::nullopt;
}

// Widths and heights in points, not yet scaled to the canvas. "adaptiveSize" is 960 wide, the
// whole advert screen, and so becomes 1920 units, the full canvas width.
std::optional<glm::vec2> SizePoints(std::string_view size) {
  if (size == "Banner" || size == "collapsible") return glm::vec2{320.f, 50.f};
  if (size == "MediumRectangle") return glm::vec2{300.f, 250.f};
  if (size == "IABBanner") return glm::vec2{468.f, 60.f};
  if (size == "Leaderboard") return glm::vec2{728.f, 90.f};
  if (size == "adaptiveSize") return glm::vec2{960.f, 90.f};
  if (size == "adaptiveCustomSize_500") return glm::vec2{500.f, 62.f};
  return std::nullopt;
}

// Button helpers of the test panel.

engine::Button* AddButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                          glm::vec2 offset) {
  // The object's name is also the caption, so renaming a button changes what the tester reads.
  engine::GameObject* o = Anchored(name, parent, anchor, size, offset);
  AddImage(o, {0.18f, 0.35f, 0.6f, 1.f});
  AddLabel(o, "Label", name, 20);
  return o->AddComponent<engine::Button>();
}

}  // namespace

AdPlacementsSettings ReadAdPlacementsSettings(const nlohmann::json& facade) {
  const std::string where = std::string(kAdsFile) + " \"facade\"";
  // Starts from the struct's own defaults, and each key below replaces just its own field, so one
  // bad value does not cost the others.
  AdPlacementsSettings settings;
  if (!facade.is_object()) {
    Problem(where, "must be an object; using the built-in facade values");
    return settings;
  }
  ReadBool(facade, "TestMode", settings.TestMode, where);
  ReadBool(facade, "DebugMode", settings.DebugMode, where);
  ReadBool(facade, "ShowLoadingBar", settings.ShowLoadingBar, where);
  ReadBool(facade, "ShowWhenLoaded", settings.ShowWhenLoaded, where);
  ReadBool(facade, "ShowBackground", settings.ShowBackground, where);
  ReadBool(facade, "PauseTimeScale", settings.PauseTimeScale, where);
  if (auto it = facade.find("_CountdownTime"); it != facade.end()) {
    // The range is checked on the wide integer before the value is narrowed to int, so 5000000000
    // is refused instead of being cut down to some other number. A value written as 3.0 is refused
    // too, since the JSON library stores it as a float.
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= kMaxCountdownTime)
      settings.CountdownTime = it->get<int>();
    else
      Problem(where, "\"_CountdownTime\" must be a whole number of seconds from 0 to " +
                         std::to_string(kMaxCountdownTime) + "; keeping " + std::to_string(settings.CountdownTime));
  }
  return settings;
}

// Units and areas are paired by their place in the list. Units past the last area are ignored,
// areas without a unit keep their built-in layout, and the labels are left as they are, so a moved
// area still carries its built-in caption.
void ReadBannerAreaLayouts(const nlohmann::json& bannerUnits, AdPlacementsSettings& settings) {
  const std::string where = std::string(kAdsFile) + " \"_BannerAdUnit\"";
  if (!bannerUnits.is_array()) {
    Problem(where, "must be a list; the banner areas keep their built-in places");
    return;
  }
  const std::size_t count = std::min(bannerUnits.size(), settings.bannerAreas.size());
  for (std::size_t slot = 0; slot < count; ++slot) {
    const nlohmann::json& unit = bannerUnits[slot];
    BannerAreaLayout& area = settings.bannerAreas[slot];
    // A skipped entry still uses up its slot, so the units after it stay matched to their own
    // areas.
    if (!unit.is_object()) continue;
    auto position = unit.find("_AdPosition");
    auto size = unit.find("adSize");
    const auto anchor =
        position != unit.end() && position->is_string() ? PositionAnchor(position->get<std::string>()) : std::nullopt;
    const auto points = size != unit.end() && size->is_string() ? SizePoints(size->get<std::string>()) : std::nullopt;
    // Both values are needed before anything is written, so an area never mixes a new place with
    // an old size.
    if (!anchor || !points) {
      Problem(where, "unit " + std::to_string(slot) + " has no usable \"_AdPosition\" or \"adSize\"; its area keeps "
                                                      "its built-in place");
      continue;
    }
    // A "BottomLeft" unit of "MediumRectangle" gives anchor {0, 0} and 300x250 points, which the
    // scale of 2 turns into 600x500 canvas units.
    area.anchorX = anchor->x;
    area.anchorY = anchor->y;
    area.width = points->x * kPointsToCanvas;
    area.height = points->y * kPointsToCanvas;
  }
}

AdPlacementsSettings LoadAdPlacementsSettings() {
  AdPlacementsSettings settings;
  std::optional<nlohmann::json> ads = LoadDataFile(kAdsFile);
  // A "facade" key that is present but is not an object still counts as found: the built-in values
  // are used and the second file is not read.
  if (ads && ads->is_object() && ads->contains("facade")) {
    settings = ReadAdPlacementsSettings((*ads)["facade"]);
  } else if (std::optional<nlohmann::json> own = LoadDataFile(kAdsFacadeFile)) {
    settings = ReadAdPlacementsSettings(*own);
  }
  // Has to come after the facade's values, because those replace the whole settings object, banner
  // areas included; done earlier, the layouts read here would be lost.
  if (ads && ads->is_object() && ads->contains("_BannerAdUnit")) ReadBannerAreaLayouts((*ads)["_BannerAdUnit"], settings);
  return settings;
}

void AddAdPlacements(engine::GameObject& services) {
  engine::BuildBatch batch;  // every field is set before the components wake
  const AdPlacementsSettings settings = LoadAdPlacementsSettings();

  engine::GameObject* canvasObject = engine::GameObject::Create("AdsCanvas", &services);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  Rect(canvasObject);

  auto* calling = services.AddComponent<game::AdsCalling>();
  for (std::size_t slot = 0; slot < settings.bannerAreas.size(); ++slot) {
    const BannerAreaLayout& layout = settings.bannerAreas[slot];
    engine::GameObject* area = Anchored("BannersArea " + std::to_string(slot), canvasObject,
                                        {layout.anchorX, layout.anchorY}, {layout.width, layout.height});
    // The area takes no raycasts, so its rectangle does not catch presses meant for the UI under
    // it.
    AddImage(area, {0.1f, 0.1f, 0.1f, 0.6f})->raycastTarget = false;
    // Which slot an area is: for whoever debugs the placements, not for players.
    if (settings.DebugMode) AddLabel(area, "Label", layout.label, 22, {0.9f, 0.9f, 0.9f, 1.f});
    // The same slot number picks the unit in the data file, the layout and this entry, so the
    // three lists must keep one order.
    calling->BannersArea[slot] = Hidden(area);
  }

  auto* facade = services.AddComponent<game::AdsController>();
  facade->TestMode = settings.TestMode;
  facade->DebugMode = settings.DebugMode;
  // The manager is looked up once, here. It must already have been added to the services object or
  // one of its children, or the lookup finds nothing.
  facade->_admobManager = services.GetComponentInChildren<game::AdmobManager>(true);
  game::_loadingAdStuff& stuff = facade->_LoadingAdStuff;
  stuff.ShowLoadingBar = settings.ShowLoadingBar;
  stuff.ShowWhenLoaded = settings.ShowWhenLoaded;
  stuff.ShowBackground = settings.ShowBackground;
  stuff.PauseTimeScale = settings.PauseTimeScale;
  stuff._CountdownTime = settings.CountdownTime;

  // The facade's not-available panel (2 s of game time) and the gateway's
  // ad-failed panel (2 s of real time).
  engine::GameObject* notAvailable = Anchored("adnotAvailable", canvasObject, {0.5f, 0.5f}, {900.f, 220.f});
  AddImage(notAvailable, {0.12f, 0.12f, 0.12f, 0.92f});
  AddLabel(notAvailable, "Message", "Video not available right now", 40);
  facade->adnotAvailable = Hidden(notAvailable);

  engine::GameObject* adFailed = Anchored("AdnotAvaileblePAnel", canvasObject, {0.5f, 0.5f}, {900.f, 220.f});
  AddImage(adFailed, {0.12f, 0.12f, 0.12f, 0.92f});
  AddLabel(adFailed, "Message", "No advert available, please try again later", 40);
  calling->AdnotAvaileblePAnel = Hidden(adFailed);

  // Behind a full-screen advert while it is up.
  engine::GameObject* black = Stretched("BlackBackgroundImageForBanners", canvasObject);
  AddImage(black, {0.f, 0.f, 0.f, 1.f});
  stuff.BlackBackgroundImageForBanners = Hidden(black);

  // The loading countdown: a background over the game, then the panel.
  engine::GameObject* background = Stretched("_FullScreenBackGround", canvasObject);
  AddImage(background, {0.f, 0.f, 0.f, 0.75f});
  stuff._FullScreenBackGround = Hidden(background);

  engine::GameObject* timer = Anchored("_Timer_Panel", canvasObject, {0.5f, 0.5f}, {800.f, 300.f});
  AddImage(timer, {0.1f, 0.1f, 0.1f, 0.95f});
  AddLabel(timer, "Title", "Advert in", 40)->alignment = engine::TextAnchor::UpperCenter;

  // Leaves room for the title above: 0.4 of the panel's 300 units is 120, and 0.4 of this rect's
  // 160 is 64, so it spans 56 to 216 from the panel's bottom.
  engine::GameObject* integer = Anchored("LoadingType_Integer", timer, {0.5f, 0.4f}, {300.f, 160.f});
  engine::Text* display = AddLabel(integer, "_CountdownDisplay", std::to_string(settings.CountdownTime), 96);
  // This one stays active inside the hidden timer panel while the bar below is hidden on its own,
  // so opening the panel alone shows the number.
  stuff.LoadingType_Integer = integer;
  stuff._CountdownDisplay = display;

  engine::GameObject* barType = Anchored("LoadingType_Bar", timer, {0.5f, 0.4f}, {640.f, 48.f});
  engine::GameObject* barObject = Stretched("Loading_Bar", barType);
  AddImage(barObject, {0.25f, 0.25f, 0.25f, 1.f});
  engine::GameObject* fill = Stretched("Fill", barObject);
  AddImage(fill, {0.95f, 0.75f, 0.1f, 1.f});
  auto* bar = barObject->AddComponent<engine::Slider>();
  bar->interactable = false;  // a progress display, not a control
  // The slider draws its value by resizing this rect, so the fill has to be a child of the bar's
  // own object.
  bar->fillRect = Rect(fill);
  bar->SetValueWithoutNotify(0.f);
  stuff.Loading_Bar = bar;
  stuff.LoadingType_Bar = Hidden(barType);
  stuff._Timer_Panel = Hidden(timer);

  // Opened by the ad network manager once the remote settings are in, when
  // "CheckInternet" is on. It draws nothing itself: it is the switch for
  // what goes under it (the connectivity watch), so it never covers the game
  // while the device is online.
  engine::GameObject* noInternet = Stretched("noInternetPanel", canvasObject);
  facade->noInternetPanel = Hidden(noInternet);

  // The tester's panel lives with the facade, so it opens over any screen.
  BuildAdTestPanel(services);
  // BuildAdTestPanel leaves its panel active, so it is closed here. The name must match the one
  // given there; otherwise nothing is found and the panel stays open from the start.
  if (engine::GameObject* panel = services.Find("Testingads")) panel->SetActive(false);
}

void BuildAdTestPanel(engine::GameObject& parent) {
  engine::BuildBatch batch;
  engine::GameObject* panel = Stretched("Testingads", &parent);
  // From AddAdPlacements the parent is the services object. The adverts' canvas is its child, not
  // its ancestor, so it does not count here, and the panel gets a canvas of its own at order 899
  // unless one sits higher up.
  if (!parent.GetComponentInParent<engine::Canvas>()) {
    // Just under the adverts, so the banners and adverts it asks for show over it.
    auto* canvas = panel->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder - 1;
  }
  AddImage(panel, {0.05f, 0.05f, 0.08f, 0.9f});
  auto* testing = panel->AddComponent<game::Testingads>();

  // Spans 20 to 100 units below the top edge, which keeps it clear of the first button row at 120.
  engine::GameObject* textObject = Anchored("adstext", panel, {0.5f, 1.f}, {900.f, 80.f}, {0.f, -20.f});
  auto* adstext = textObject->AddComponent<engine::Text>();
  adstext->fontSize = 36;
  adstext->alignment = engine::TextAnchor::MiddleCenter;
  adstext->color = {1.f, 1.f, 1.f, 1.f};
  testing->adstext = adstext;

  // A grid of buttons, four to a row, from the top left.
  constexpr glm::vec2 kButton{440.f, 70.f};
  // Four buttons and three gaps take 4 * 440 + 3 * 20 = 1820 units; with the left margin of 40 the
  // row ends at 1860, inside the 1920 canvas. A fifth column would not fit.
  constexpr glm::vec2 kGap{20.f, 14.f};
  int cell = 0;
  auto place = [&](const std::string& name) {
    const int column = cell % 4;
    const int row = cell / 4;
    ++cell;
    // Offsets run from the top left corner, so y is negative going down. Cell 5 is column 1, row
    // 1: x is 40 + 460 = 500 and y is -120 - 84 = -204.
    const glm::vec2 offset{40.f + column * (kButton.x + kGap.x), -120.f - row * (kButton.y + kGap.y)};
    return AddButton(panel, name, {0.f, 1.f}, kButton, offset);
  };
  using Operation = void (game::Testingads::*)();
  using SlotOperation = void (game::Testingads::*)(int);
  auto bind = [&](const std::string& name, Operation operation) { place(name)->onClick.Add(testing, operation); };
  // Makes one button per banner area, with the slot in its caption. The handler copies testing,
  // operation and slot, because it runs long after this function's locals are gone and must keep
  // the slot of its own button.
  auto bindSlots = [&](const std::string& name, SlotOperation operation) {
    for (int slot = 0; slot < game::AdsCalling::kBannerAreaCount; ++slot)
      place(name + " " + std::to_string(slot))->onClick.AddBound(testing, [testing, operation, slot] {
        (testing->*operation)(slot);
      });
  };

  // The order of these calls is the order of the grid. Inserting or removing one shifts each
  // button after it.
  bindSlots("ShowBanner_Admob", &game::Testingads::ShowBanner_Admob);
  bindSlots("HideBanner_Admob", &game::Testingads::HideBanner_Admob);
  bindSlots("DestroyBanner_Admob", &game::Testingads::DestroyBanner_Admob);
  bind("HideBanner_All", &game::Testingads::HideBanner_All);
  bind("ShowInterStitial_Admob", &game::Testingads::ShowInterStitial_Admob);
  bind("ShowInterStitialLoading_Admob", &game::Testingads::ShowInterStitialLoading_Admob);
  bind("ShowRewarded_Admob", &game::Testingads::ShowRewarded_Admob);
  bind("ShowRewardedLoading_Admob", &game::Testingads::ShowRewardedLoading_Admob);
  bind("ShowRewardedInterstitial_Admob", &game::Testingads::ShowRewardedInterstitial_Admob);
  bind("ShowRewardedInterstitialLoading_Admob", &game::Testingads::ShowRewardedInterstitialLoading_Admob);
  bind("ShowInterStitial_All", &game::Testingads::ShowInterStitial_All);
  bind("ShowInterStitial_Loading_All", &game::Testingads::ShowInterStitial_Loading_All);
  bind("ShowRewarded_All", &game::Testingads::ShowRewarded_All);
  bind("ShowRewardedAd_Loading_All", &game::Testingads::ShowRewardedAd_Loading_All);
  // With four areas, the calls above fill cells 0 to 22, so this group starts in the last column
  // of row 5 and continues on row 6.
  bindSlots("ShowBanner_MAX", &game::Testingads::ShowBanner_MAX);
  bindSlots("HideBanner_MAX", &game::Testingads::HideBanner_MAX);
  bind("ShowInterStitial_MAX", &game::Testingads::ShowInterStitial_MAX);
  bind("ShowInterStitial_Loading_MAX", &game::Testingads::ShowInterStitial_Loading_MAX);
  bind("ShowRewarded_MAX", &game::Testingads::ShowRewarded_MAX);
  bind("ShowRewardedLoading_Max", &game::Testingads::ShowRewardedLoading_Max);
  bind("ShowDebugger_Max", &game::Testingads::ShowDebugger_Max);

  // Placed from the bottom right corner and outside the grid, so it takes no cell. Its top edge is
  // 960 units below the canvas top; a tenth button row would end at 946, and an eleventh would run
  // into it.
  engine::Button* close = AddButton(panel, "CloseTestPanel", {1.f, 0.f}, {300.f, 80.f}, {-40.f, 40.f});
  close->onClick.AddBound(testing, [] { game::AdTestPanelSwitch::ShowTestPanel(false); });
}

}  // namespace scenes
