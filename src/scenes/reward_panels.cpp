/*
 * Reads the reward settings and builds the spin wheel, timed reward and daily reward panels under
 * one root object. Settings begin as the built-in values and are overridden section by section, so
 * a mistake in one section leaves the others as read. The root carries the timed and daily reward
 * components, which receive the save folder and the clock when created, while the panels hold
 * views that point back to them. The spin and daily panels are built complete and then hidden; the
 * timed reward box is not hidden here. A replacement clock has to be set before the panels are
 * built.
 */
#include "scenes/reward_panels.h"

#include "menus/integration_timed_rewards.h"
#include "menus/spin_peg_contacts.h"
#include "menus/spin_pin.h"
#include "menus/spin_wheel_labels.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/packages/timed_rewards/daily_reward_view.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/packages/timed_rewards/timed_reward_view.h"
#include "platform/packages/timed_rewards/timed_rewards.h"
#include "platform/services/platform_services.h"
#include "platform/services/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/asset_paths.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace scenes {

namespace {

using nlohmann::json;

constexpr glm::vec2 kWideButtonSize{520.f, 120.f};
constexpr glm::vec4 kBoxColor{0.1f, 0.14f, 0.22f, 0.9f};
constexpr glm::vec4 kSpinColor{0.92f, 0.25f, 0.45f, 1.f};
// Seven days, or 604800 seconds; the message in ReadTimedWait states this limit in words.
constexpr double kMaxWaitSeconds = 7.0 * 24.0 * 60.0 * 60.0;

struct SoundDef {
  const char* name;
  float length;
  bool loop;
};
// The order matters: BuildSpinSounds pairs these rows by position with the wheel's audio fields.
constexpr SoundDef kSpinSounds[] = {
    {"SpinLoop", 1.f, true}, {"SpinLoopOff", 0.5f, false}, {"SpinEnding", 2.f, false}, {"SpinWin", 1.5f, false}};

// Keeps the clock in a function-local static, created on first use, so it can be set from other
// static initialisers too. It holds an empty function until SetRewardPanelsClock stores one.
std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

// Logs one line made of the place, the reason and what is used instead. It changes nothing itself,
// so the caller has to carry out the fallback it names.
void Bad(const std::string& where, const std::string& why, const char* fallback) {
  engine::Log::Error(std::string(kRewardsFile) + ": " + where + " " + why + "; " + fallback);
}

// The type test comes first because get() throws on a value that is not a number. A value such as
// 5.0 is stored as a float and is refused. The range is checked as long long, before the caller
// narrows the number to int.
bool IsAmount(const json& value) {
  return value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= kMaxPrizeAmount;
}

// size() counts bytes, so a letter outside ASCII uses up more than one of the 40.
bool IsUnit(const json& value) {
  return value.is_string() && !value.get<std::string>().empty() && value.get<std::string>().size() <= 40;
}

// The tests depend on their order: operator[] on a const json needs the key to exist, so
// contains() must come before it, and is_object() before that. The narrowing cast further down
// relies on IsAmount having limited the value.
std::optional<engine::RewardPrize> ReadPrize(const json& e, const std::string& where) {
  if (!e.is_object() || !e.contains("unit") || !IsUnit(e["unit"]) || !e.contains("amount") || !IsAmount(e["amount"])) {
    Bad(where, "needs a 'unit' text (1 to 40 characters) and a whole 'amount' from 0 to " +
                   std::to_string(kMaxPrizeAmount), "skipping it");
    return std::nullopt;
  }
  return engine::RewardPrize{e["unit"].get<std::string>(), static_cast<int>(e["amount"].get<long long>())};
}

// A missing section returns the fallback without a message, since leaving it out is allowed. A
// malformed section, or one with no valid prize, logs and returns the fallback whole; built-in and
// file prizes are not mixed.
std::vector<engine::RewardPrize> ReadPrizeList(const json& data, const char* section,
                                               std::vector<engine::RewardPrize> fallback) {
  if (!data.contains(section)) return fallback;
  const json& s = data[section];
  if (!s.is_object() || !s.contains("prizes") || !s["prizes"].is_array()) {
    Bad(section, "must be an object with a 'prizes' list", "using the built-in prizes");
    return fallback;
  }
  std::vector<engine::RewardPrize> prizes;
  // Skipped entries close up: if the third of seven daily prizes is bad, six remain and the former
  // fourth becomes the third.
  for (std::size_t i = 0; i < s["prizes"].size(); ++i)
    if (auto prize = ReadPrize(s["prizes"][i], std::string(section) + ".prizes[" + std::to_string(i) + "]"))
      prizes.push_back(*prize);
  if (prizes.empty()) {
    Bad(section, "has no valid prize", "using the built-in prizes");
    return fallback;
  }
  return prizes;
}

// Overrides the wheel segment by segment. Unlike ReadPrizeList, a bad entry here does not shift
// the rest, because the position in the list is the segment number; that segment keeps its
// built-in prize and weight.
void ReadSpinWheel(const json& data, RewardsSettings& s) {
  if (!data.contains("spinWheel")) return;
  const json& wheel = data["spinWheel"];
  if (!wheel.is_object() || !wheel.contains("prizes") || !wheel["prizes"].is_array()) {
    Bad("spinWheel", "must be an object with a 'prizes' list", "using the built-in wheel");
    return;
  }
  const json& prizes = wheel["prizes"];
  // A wrong count is logged but still used. With 10 entries the last two are ignored; with 5,
  // segments 5 to 7 stay built in.
  if (prizes.size() != game::SpinWheel::kSegmentCount)
    Bad("spinWheel.prizes", "must hold one prize per segment (8)", "segments without one keep the built-in prize");
  // A working copy, so the new weights can be judged as a whole before they replace the ones in s.
  std::array<int, game::SpinWheel::kSegmentCount> weights = s.spinWeights;
  for (std::size_t i = 0; i < prizes.size() && i < game::SpinWheel::kSegmentCount; ++i) {
    const json& e = prizes[i];
    const std::string where = "spinWheel.prizes[" + std::to_string(i) + "]";
    // An entry that is not an object counts as fine here and in the id test, which keeps
    // contains() and operator[] away from it; the weight test then rejects it.
    const bool spriteOk = !e.is_object() || !e.contains("itemSprite") || e["itemSprite"].is_string();
    const bool idOk = !e.is_object() || !e.contains("id") || e["id"].is_number_integer();
    const bool weightOk = e.is_object() && e.contains("weight") && e["weight"].is_number_integer() &&
                          e["weight"].get<long long>() >= 0 && e["weight"].get<long long>() <= kMaxSpinWeight;
    // ReadPrize logs its own failures, so it is called only when the other fields are good, and
    // the message below is logged only when they are not. That gives one message per bad entry.
    const std::optional<engine::RewardPrize> prize = spriteOk && idOk && weightOk ? ReadPrize(e, where) : std::nullopt;
    if (!prize) {
      if (!spriteOk || !idOk || !weightOk)
        Bad(where, "needs a whole 'weight' from 0 to " + std::to_string(kMaxSpinWeight) +
                       " and, when given, a whole 'id' and an 'itemSprite' text", "keeping the built-in prize");
      continue;
    }
    game::RewardData& out = s.spinPrizes[i];
    // Without an id the segment number is used, the same numbering the built-in prizes have.
    out.id = e.contains("id") ? e["id"].get<int>() : static_cast<int>(i);
    out.amount = prize->amount;
    out.unit = prize->unit;
    // Without a sprite the segment keeps its built-in picture, even though its amount and unit
    // have changed.
    if (e.contains("itemSprite")) out.itemSprite = e["itemSprite"].get<std::string>();
    weights[i] = static_cast<int>(e["weight"].get<long long>());
  }
  // At least one weight has to be above 0 for a draw to be possible. Eight entries of weight 0
  // leave s.spinWeights as it was, while the prizes read above stay in effect. Three such entries
  // alone are fine as long as a remaining built-in weight is above 0.
  int sum = 0;
  for (int w : weights) sum += w;
  if (sum == 0)
    Bad("spinWheel.prizes", "give every segment a weight of 0, so nothing could be drawn", "keeping the built-in weights");
  else
    s.spinWeights = weights;
}

// Returns quietly when there is no waiting time to read. A "timedReward" that is not an object
// needs no message here, because ReadPrizeList reports it for the same section.
void ReadTimedWait(const json& data, RewardsSettings& s) {
  if (!data.contains("timedReward") || !data["timedReward"].is_object() || !data["timedReward"].contains("waitSeconds"))
    return;
  const json& wait = data["timedReward"]["waitSeconds"];
  // A fraction is allowed, and so is 0, which means no wait at all.
  if (wait.is_number() && std::isfinite(wait.get<double>()) && wait.get<double>() >= 0.0 &&
      wait.get<double>() <= kMaxWaitSeconds)
    s.timedWaitSeconds = wait.get<double>();
  else
    Bad("timedReward.waitSeconds", "must be a number of seconds from 0 to 7 days", "keeping 4 hours");
}

// The button's parent and the panel it hides are separate arguments, so a button can close
// something other than its own container. The panel is deactivated, not destroyed, and can be
// shown again.
void AddHideButton(const std::string& name, engine::GameObject& parent, engine::GameObject& panel,
                   const std::string& text, glm::vec2 offset) {
  engine::GameObject* target = &panel;
  kit::Build(parent, kit::ButtonDef{.name = name,
                                    .place = kit::Place::Centred(offset, kWideButtonSize),
                                    .caption = text,
                                    .color = kit::palette::kBack,
                                    .fontSize = 40})
      ->onClick.AddBound(target, [target] { target->SetActive(false); });
}

// Without platform services this returns an empty path after a warning, and the panels are still
// built; rewards then work for the session but are not saved.
std::filesystem::path DataDir() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) {
    engine::Log::Warning("BuildRewardPanels: no platform services; the rewards are not saved");
    return {};
  }
  return services->prefs().DataDir();
}

void BuildSpinSounds(engine::GameObject& panel, game::SpinWheel& spin) {
  // Must have as many entries as kSpinSounds and in the same order. The loop runs over
  // kSpinSounds, so a sound added there without a target here would read past the end of this
  // array.
  engine::Ref<engine::AudioSource>* targets[] = {&spin.SpinLoop, &spin.SpinLoopOff, &spin.SpinEnding, &spin.SpinWin};
  for (std::size_t i = 0; i < std::size(kSpinSounds); ++i) {
    auto* source = engine::GameObject::Create(kSpinSounds[i].name, &panel)->AddComponent<engine::AudioSource>();
    // Cleared so that building the panel starts no sound; the wheel component gets the sources to
    // play when it needs them.
    source->playOnAwake = false;
    source->loop = kSpinSounds[i].loop;
    source->SetClip(engine::AudioClip::Create(kSpinSounds[i].name, kSpinSounds[i].length));
    *targets[i] = source;
  }
}

// Builds the prize display inside the wheel's panel. The picture and text start empty because the
// prize is not known yet, and the wheel component gets pointers to fill them in. The Claim button
// goes straight to that component.
void BuildPrizePanel(engine::GameObject& parent, game::SpinWheel& spin) {
  engine::GameObject* panel =
      &kit::Build(parent, kit::ImageDef{.name = "rewardPanel", .color = kit::palette::kPanel, .takesTaps = true})
           ->gameObject();
  spin.rewardPanel = panel;
  kit::Build(
      *panel,
      kit::ImageDef{.name = "Glow", .place = kit::Place::Centred({0.f, 160.f}, {460.f, 460.f}), .sprite = "star_on"})
      ->color = {1.f, 0.82f, 0.1f, 0.35f};
  spin.rewardItemImage = kit::Build(
      *panel, kit::ImageDef{
                  .name = "rewardItemImage", .place = kit::Place::Centred({0.f, 160.f}, {260.f, 260.f}), .sprite = ""});
  spin.rewardText = kit::Build(*panel, kit::TextDef{.name = "rewardText",
                                                    .place = kit::Place::Centred({0.f, -60.f}, {1200.f, 180.f}),
                                                    .text = "",
                                                    .fontSize = 56});
  kit::Build(*panel, kit::ButtonDef{.name = "OnClickClaimButton",
                                    .place = kit::Place::Centred({0.f, -260.f}, kWideButtonSize),
                                    .caption = "Claim",
                                    .color = kit::palette::kBuy,
                                    .fontSize = 40})
      ->onClick.Add(&spin, &game::SpinWheel::OnClickClaimButton);
  panel->SetActive(false);
}

// Each segment's prize written on it; segment k sits 22.5 + 45 k degrees
// clockwise from the top while the wheel is at rest.
void BuildSegmentCaptions(engine::GameObject& wheel, const RewardsSettings& data) {
  // The wheel image is 720 across, so its radius is 360 and the captions sit a little less than
  // halfway out from the hub.
  constexpr float kCaptionRadius = 175.f;
  constexpr glm::vec4 kInk{0.08f, 0.08f, 0.12f, 1.f};
  auto* labels = wheel.AddComponent<game::SpinWheelLabels>();
  for (std::size_t k = 0; k < data.spinPrizes.size(); ++k) {
    const game::RewardData& prize = data.spinPrizes[k];
    // Changes the clockwise position from the top into the usual angle, counted anticlockwise from
    // the right. Segment 0 gives 67.5 degrees and a caption at about (67, 162); segment 1 gives
    // 22.5 degrees and about (162, 67).
    const float angle = glm::radians(90.f - 22.5f - 45.f * static_cast<float>(k));
    const glm::vec2 rest = glm::vec2(std::cos(angle), std::sin(angle)) * kCaptionRadius;
    // A prize without an amount shows its unit instead. "1000" has 4 characters and gets size 40,
    // while "Golden Horn" has 11 and drops to 26 to fit the 170 wide box.
    const std::string text = prize.amount > 0 ? std::to_string(prize.amount) : prize.unit;
    engine::Text* caption = kit::Build(wheel, kit::TextDef{.name = "segmentCaption " + std::to_string(k),
                                                           .place = kit::Place::Centred(rest, {170.f, 60.f}),
                                                           .text = text,
                                                           .fontSize = text.size() > 5 ? 26 : 40});
    caption->color = kInk;
    // Stores the rest position with the transform, so the label component has a fixed starting
    // point and need not work from a position that has already been moved.
    labels->captions.push_back({caption->gameObject().GetComponent<engine::RectTransform>(), rest});
  }
}

// Builds the panel from the inside out: the wheel component first, then the parts it points to,
// then the buttons that call it. Returns the hidden panel so the caller can tie an opening button
// to it.
engine::GameObject* BuildSpinWheelPanel(engine::GameObject& root, const RewardsSettings& data) {
  engine::GameObject* panel =
      &kit::Build(root, kit::ImageDef{.name = "SpinWheelPanel", .sprite = "backdrop_dark", .takesTaps = true})
           ->gameObject();
  kit::BuildTitle(*panel, kit::TextDef{.name = "Title",
                                       .place = kit::Place::Centred({-620.f, 300.f}, {520.f, 120.f}),
                                       .text = "Spin & Win",
                                       .fontSize = 64}, {520.f, 130.f})
      ->color = kit::palette::kCoin;
  auto* spin = panel->AddComponent<game::SpinWheel>();
  // Weights and prizes are matched by index, and the captions use the same index, so the three
  // must keep the same segment order.
  spin->weights = data.spinWeights;
  spin->rewardData.assign(data.spinPrizes.begin(), data.spinPrizes.end());

  engine::GameObject* wheel =
      &kit::Build(*panel, kit::ImageDef{.name = "wheel",
                                        .place = kit::Place::Centred({0.f, 40.f}, {720.f, 720.f}),
                                        .sprite = "spin_wheel"})
           ->gameObject();
  spin->wheel = wheel;
  BuildSegmentCaptions(*wheel, data);
  // A child of the wheel, so it turns with it. At 760 across it reaches 20 beyond the wheel on
  // each side. The image starts disabled, and both the wheel component and the contact component
  // hold a pointer to it.
  auto* rim = kit::Build(*wheel, kit::ImageDef{.name = "bigCircle",
                                               .place = kit::Place::Centred({0.f, 0.f}, {760.f, 760.f}),
                                               .sprite = "spin_wheel_rim"});
  rim->SetEnabled(false);
  spin->bigCircle = rim;

  // A child of the panel, not of the wheel, so it stays in place while the wheel turns. It spans
  // 380 to 500 in height and the wheel's top edge is at 400, so its lower end overlaps the wheel
  // by 20.
  auto* pin = kit::Build(*panel, kit::ImageDef{.name = "SpinPin",
                                               .place = kit::Place::Centred({0.f, 440.f}, {80.f, 120.f}),
                                               .sprite = "spin_pin"})
                  ->gameObject()
                  .AddComponent<game::SpinPin>();
  auto* contacts = panel->AddComponent<game::SpinPegContacts>();
  contacts->wheel = wheel;
  contacts->pin = pin;
  contacts->rim = rim;

  engine::Button* spinButton =
      kit::Build(*panel, kit::ButtonDef{.name = "Spin",
                                        .place = kit::Place::Centred({520.f, -380.f}, {360.f, 130.f}),
                                        .caption = "Spin",
                                        .color = kit::palette::kPrimary,
                                        .fontSize = 40});
  spinButton->onClick.Add(spin, &game::SpinWheel::Spin);
  engine::GameObject* target = panel;
  engine::Button* close =
      kit::Build(*panel, kit::ButtonDef{.name = "CloseSpinWheel",
                                        .place = kit::Place::Centred({-520.f, -380.f}, {360.f, 130.f}),
                                        .caption = "Close",
                                        .color = kit::palette::kBack,
                                        .fontSize = 40});
  close->onClick.AddBound(target, [target] { target->SetActive(false); });
  // Both buttons go to the wheel component, including Close, so that it can block leaving as well
  // as spinning again.
  spin->toDisable = {spinButton, close};

  BuildSpinSounds(*panel, *spin);
  BuildPrizePanel(*panel, *spin);
  panel->SetActive(false);
  return panel;
}

// The box shows the state of a component that lives on the root and keeps just a pointer to it, so
// that component has to outlive the view. The countdown starts empty and no click handler is
// attached here; the view gets the text and the button to work with.
void BuildTimedRewardBox(engine::GameObject& root, engine::TimedRewards& rewards) {
  engine::GameObject* box =
      &kit::Build(root, kit::ImageDef{.name = "TimedReward",
                                      .place = kit::Place::Centred({760.f, -120.f}, {380.f, 260.f}),
                                      .color = kBoxColor,
                                      .sprite = "panel",
                                      .takesTaps = true})
           ->gameObject();
  auto* view = box->AddComponent<engine::TimedRewardView>();
  view->rewards = &rewards;
  view->countdownText = kit::Build(*box, kit::TextDef{.name = "countdownText",
                                                      .place = kit::Place::Centred({0.f, 60.f}, {360.f, 100.f}),
                                                      .text = "",
                                                      .fontSize = 30});
  view->claimButton = kit::Build(*box, kit::ButtonDef{.name = "ClaimTimedReward",
                                                      .place = kit::Place::Centred({0.f, -60.f}, {300.f, 100.f}),
                                                      .caption = "Claim",
                                                      .color = kit::palette::kBuy,
                                                      .fontSize = 40});
}

// Follows the timed box in handing its text and button to a view that points to the component on
// the root. This one covers the screen, so it is hidden at the end and has its own Close button.
void BuildDailyRewardPanel(engine::GameObject& root, engine::DailyRewards& rewards) {
  engine::GameObject* panel =
      &kit::Build(root, kit::ImageDef{.name = "DailyRewardPanel", .sprite = "backdrop_dusk", .takesTaps = true})
           ->gameObject();
  kit::Build(
      *panel,
      kit::ImageDef{.name = "Card", .place = kit::Place::Centred({0.f, 30.f}, {1300.f, 800.f}), .sprite = "panel"})
      ->color = kit::palette::kPanel;
  kit::Build(*panel, kit::TextDef{.name = "Title",
                                  .place = kit::Place::Centred({0.f, 330.f}, {1200.f, 120.f}),
                                  .text = "Daily Reward",
                                  .fontSize = 72})
      ->color = kit::palette::kCoin;
  kit::Build(*panel, kit::ImageDef{.name = "Chest",
                                   .place = kit::Place::Centred({-480.f, 20.f}, {240.f, 240.f}),
                                   .sprite = "prize_coins_chest"});
  kit::Build(*panel, kit::ImageDef{.name = "Coins",
                                   .place = kit::Place::Centred({480.f, 20.f}, {240.f, 240.f}),
                                   .sprite = "prize_coins_bag"});
  auto* view = panel->AddComponent<engine::DailyRewardView>();
  view->rewards = &rewards;
  view->dayText = kit::Build(
      *panel,
      kit::TextDef{
          .name = "dayText", .place = kit::Place::Centred({0.f, 120.f}, {1200.f, 120.f}), .text = "", .fontSize = 56});
  view->claimButton = kit::Build(*panel, kit::ButtonDef{.name = "ClaimDailyReward",
                                                        .place = kit::Place::Centred({0.f, -80.f}, kWideButtonSize),
                                                        .caption = "Claim",
                                                        .color = kit::palette::kBuy,
                                                        .fontSize = 40});
  // Shares its centre, 120 above the middle, with dayText, so the two must not show at once. That
  // is why the note is hidden straight after it is built.
  view->claimedNote = &kit::Build(*panel, kit::TextDef{.name = "claimedNote",
                                                       .place = kit::Place::Centred({0.f, 120.f}, {1400.f, 100.f}),
                                                       .text = "Come back tomorrow for the next reward",
                                                       .fontSize = 44})
                           ->gameObject();
  view->claimedNote->SetActive(false);
  AddHideButton("CloseDailyReward", *panel, *panel, "Close", {0.f, -300.f});
  panel->SetActive(false);
}

}  // namespace

// Fills in the prizes; the weights and the waiting time keep the values the struct starts with.
RewardsSettings DefaultRewardsSettings() {
  RewardsSettings s;
  const game::RewardData prizes[] = {
      {0, 100, "Coins", "prize_coins_small"}, {1, 1000, "Coins", "prize_coins_chest"},
      {2, 500, "Coins", "prize_coins_bag"},   {3, 250, "Coins", "prize_coins_stack"},
      {4, 0, "Golden Horn", "prize_horn"},    {5, 2000, "Coins", "prize_coins_chest"},
      {6, 0, "Nothing", "prize_empty"},       {7, 50, "Coins", "prize_coins_small"},
  };
  // The loop is bounded by spinPrizes, so the table above must have a row for each segment. A
  // row's place is its segment, and its id repeats that number.
  for (std::size_t i = 0; i < s.spinPrizes.size(); ++i) s.spinPrizes[i] = prizes[i];
  s.timedPrizes = {{"Coins", 50}, {"Coins", 100}, {"Coins", 150}};
  s.dailyPrizes = {{"Coins", 100}, {"Coins", 150}, {"Coins", 200}, {"Coins", 250},
                   {"Coins", 300}, {"Coins", 400}, {"Coins", 500}};
  return s;
}

// Starts from a full set of defaults, so whatever the file leaves out already has a value. The
// prize lists pass their current content as the fallback, which makes the calls safe to repeat in
// any order.
RewardsSettings ReadRewardsSettings(const json& data) {
  RewardsSettings s = DefaultRewardsSettings();
  if (!data.is_object()) {
    engine::Log::Error(std::string(kRewardsFile) + ": expected an object; using the built-in rewards");
    return s;
  }
  ReadSpinWheel(data, s);
  ReadTimedWait(data, s);
  s.timedPrizes = ReadPrizeList(data, "timedReward", s.timedPrizes);
  s.dailyPrizes = ReadPrizeList(data, "dailyRewards", s.dailyPrizes);
  return s;
}

// The file is read on the first call and the result is kept for the rest of the run, so later
// changes to it have no effect until a restart. A file that cannot be loaded gives the built-in
// rewards.
const RewardsSettings& RewardsData() {
  static const RewardsSettings settings = [] {
    const std::optional<json> file = LoadDataFile(kRewardsFile);
    return file ? ReadRewardsSettings(*file) : DefaultRewardsSettings();
  }();
  return settings;
}

// Call it before BuildRewardPanels, which passes the clock to the reward components as it creates
// them.
void SetRewardPanelsClock(std::function<double()> clock) { Clock() = std::move(clock); }

void BuildRewardPanels(engine::GameObject& canvas) {
  const RewardsSettings& data = RewardsData();
  engine::GameObject* root = kit::Build(canvas, kit::PanelDef{.name = "RewardPanels"});
  const std::filesystem::path dir = DataDir();

  // On the object that stays active, so the main menu can ask for the count before any panel shows.
  auto* timed = root->AddComponent<engine::TimedRewards>(dir, Clock());
  // Prizes and waiting time are set right after creation, before the views built below are given
  // the component.
  timed->prizes = data.timedPrizes;
  timed->waitSeconds = data.timedWaitSeconds;
  auto* daily = root->AddComponent<engine::DailyRewards>(dir, Clock());
  daily->prizes = data.dailyPrizes;
  root->AddComponent<game::IntegrationTimedRewards>();

  engine::Button* open = kit::Build(*root, kit::ButtonDef{.name = "OpenSpinWheel",
                                                          .place = kit::Place::Centred({760.f, 140.f}, {380.f, 120.f}),
                                                          .caption = "Spin & Win",
                                                          .color = kSpinColor,
                                                          .fontSize = 40});
  BuildTimedRewardBox(*root, *timed);
  engine::GameObject* spinPanel = BuildSpinWheelPanel(*root, data);
  // Wired here and not where the button is made, because the panel it opens does not exist until
  // the line above.
  open->onClick.AddBound(spinPanel, [spinPanel] { spinPanel->SetActive(true); });
  BuildDailyRewardPanel(*root, *daily);
}

}  // namespace scenes
