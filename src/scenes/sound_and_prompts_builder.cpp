/*
 * Builds the persistent sound, review, connectivity and update objects, and also the settings
 * panel, fader and storyboard that go on a canvas the caller passes in. AddSoundAndPrompts loads
 * both data files, hands the sound data to AddSoundManager, then fills one shared prompts canvas
 * with the review dialog first and the disconnect panel second. The builders follow one pattern:
 * create the objects, add the component that runs them, and store pointers to the objects in its
 * fields. Later siblings draw over earlier ones, so the order of the build calls matters.
 */
#include "scenes/sound_and_prompts_builder.h"

#include "platform/core/engine.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_context.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render/slider_value_text.h"
#include "scenes/asset_paths.h"
#include "scenes/kit/ui_kit.h"
#include "state/app_settings.h"
#include "state/in_app_review.h"
#include "state/in_app_update.h"
#include "state/internet_connectivity_checker.h"
#include "state/setting_manager.h"
#include "state/sound_data.h"
#include "state/sound_manager.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace scenes {

namespace {

using game::SoundData;
using nlohmann::json;

constexpr const char* kSettingsFile = "data/settings.json";

// The sound service's sources: object name, field, output group field, loop.
struct SourceDefinition {
  const char* name;
  // A pointer to member, so one loop can fill a different SoundManager field for each row of the
  // table.
  engine::Ref<engine::AudioSource> game::SoundManager::*field;
  const char* group;
  bool loop;
};
// Effects and voice are separate sources but share the "sfx" group, so a change to that group
// reaches both. The group names must match those the sound data knows.
const SourceDefinition kSources[] = {
    {"bgm", &game::SoundManager::bgm, "Music", true},
    {"sfx_Source", &game::SoundManager::sfx_Source, "sfx", false},
    {"UI_Source", &game::SoundManager::UI_Source, "UI", false},
    {"voice_Source", &game::SoundManager::voice_Source, "sfx", false},
    {"bus_Source", &game::SoundManager::bus_Source, "bus", false},
};

using kit::Place;
namespace palette = kit::palette;

constexpr glm::vec4 kStarColor{1.f, 0.8f, 0.1f, 1.f};
constexpr glm::vec4 kEmptyStarColor{0.45f, 0.45f, 0.5f, 1.f};
constexpr glm::vec4 kSliderTrack{0.25f, 0.25f, 0.3f, 1.f};

// With no file, FromJson still runs, on a null JSON value, so the choice of fallback values stays
// in SoundData. The file name is passed along as a second argument.
SoundData LoadSoundData() {
  const std::optional<json> file = LoadDataFile(kSoundsFile);
  return SoundData::FromJson(file ? *file : json(), kSoundsFile);
}


// A volume slider: its track, the fill up to the value, a round handle on
// it and the value in per cent at its right end.
engine::Slider* BuildVolumeSlider(engine::GameObject& parent, const std::string& name, glm::vec2 centre) {
  const glm::vec2 size{640.f, 40.f};
  // The track carries the slider component and is the one image here that sets takesTaps; the
  // fill, the handle and the value text are its children and leave that flag alone.
  engine::Image* track = kit::Build(parent, kit::ImageDef{.name = name,
                                                          .place = Place::Centred(centre, size),
                                                          .color = kSliderTrack,
                                                          .sprite = "slider_background",
                                                          .takesTaps = true});
  engine::GameObject& o = track->gameObject();
  auto* slider = o.AddComponent<engine::Slider>();
  // Above 0, so the level 20 log10(v) stays finite.
  slider->SetMinValue(0.0001f);
  // With the 20 log10(v) formula, full volume gives 0 dB and the minimum of 0.0001 gives -80 dB,
  // so the lowest setting is very quiet but still a finite level.
  slider->SetMaxValue(1.f);
  engine::Image* fill =
      kit::Build(o, kit::ImageDef{.name = "Fill", .color = palette::kButton, .sprite = "slider_fill"});
  slider->fillRect = fill->gameObject().GetComponent<engine::RectTransform>();
  // Built after the fill, so the handle draws over the end of the filled part.
  engine::Image* handle = kit::Build(o, kit::ImageDef{.name = "Handle",
                                                      .place = Place::Centred({0.f, 0.f}, {72.f, 72.f}),
                                                      .color = palette::kWhite,
                                                      .sprite = "button_round"});
  slider->handleRect = handle->gameObject().GetComponent<engine::RectTransform>();
  engine::Text* value = kit::Build(o, kit::TextDef{.name = "Value",
                                                   .place = {kit::kRight, kit::kLeft, {64.f, 0.f}, {150.f, 60.f}},
                                                   .text = "100%",
                                                   .fontSize = 38,
                                                   .alignment = engine::TextAnchor::MiddleLeft});
  // Sits on the slider's own object and gets both ends of the link, the slider to read and the
  // text to write.
  auto* shows = o.AddComponent<game::SliderValueText>();
  shows->slider = slider;
  shows->text = value;
  return slider;
}

// ---- persistent objects -----------------------------------------------

void AddSoundManager(engine::GameObject& services, SoundData data) {
  // Takes the data by value because it empties part of it. The mixers and groups are looked up by
  // name and handed over, and each source becomes a child object of the manager.
  auto* object = engine::GameObject::Create("SoundManager", &services);
  auto* sound = object->AddComponent<game::SoundManager>();
  sound->MainMixer = data.Mixer("MainMixer");
  sound->carMixer = data.Mixer("carMixer");
  sound->vehicle = data.Group("vehicle");
  sound->environment = data.Group("environment");
  sound->master = data.Group("master");
  sound->sfx = data.Group("sfx");
  sound->bus = data.Group("bus");
  sound->UI = data.Group("UI");
  sound->Music = data.Group("Music");
  // Only the clip table and the music are moved out here. The loop below still calls data.Group,
  // so that lookup must not come to depend on either of these two members.
  sound->sfxclips = std::move(data.table);
  sound->musicClip = std::move(data.music);

  for (const SourceDefinition& def : kSources) {
    auto* source = engine::GameObject::Create(def.name, object)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = def.loop;
    source->outputAudioMixerGroup = data.Group(def.group);
    // The dot binds tighter than ->*, so this assigns to the member of sound that def.field points
    // to.
    sound->*def.field = source;
  }
}

// Builds the star dialog and records its parts in review.ui as it goes. The review object must
// already exist, and the objects stay owned by the canvas hierarchy, with review.ui holding
// references to them.
void BuildReviewDialog(engine::GameObject& canvas, game::InAppReview& review, int starCount) {
  engine::GameObject* dialog = kit::BuildModal(canvas, "reviewDialog");
  engine::GameObject* window = &kit::Build(*dialog, kit::ImageDef{.name = "Window",
                                                                  .place = Place::Centred({0.f, 0.f}, {1000.f, 560.f}),
                                                                  .color = palette::kPanel,
                                                                  .sprite = "panel",
                                                                  .takesTaps = true})
                                    ->gameObject();
  review.ui.reviewDialog = dialog;
  review.ui.Title = kit::Build(*window, kit::TextDef{.name = "Title",
                                                     .place = Place::Centred({0.f, 200.f}, {900.f, 80.f}),
                                                     .text = "Rate the game",
                                                     .fontSize = 48});
  kit::Build(*window, kit::TextDef{.name = "Message",
                                   .place = Place::Centred({0.f, 110.f}, {900.f, 60.f}),
                                   .text = "Enjoying the ride? Tap a star.",
                                   .fontSize = 34});

  const float spacing = 150.f;
  // Centres the row on the window: five stars start at -150 * 4 / 2 = -300 and stand at -300,
  // -150, 0, 150 and 300. Six stars reach 375 + 60 = 435 and still fit the window's half width of
  // 500; a seventh would bring the edge to 510. A count of zero skips the loop and leaves the list
  // empty.
  const float first = -spacing * static_cast<float>(starCount - 1) / 2.f;
  for (int i = 0; i < starCount; ++i) {
    // Names count from 1 while the list counts from 0, so stars[0] is "OnStarClicked 1", the
    // leftmost star.
    engine::GameObject& star =
        kit::Build(*window, kit::ImageDef{.name = "OnStarClicked " + std::to_string(i + 1),
                                          .place = Place::Centred({first + spacing * static_cast<float>(i), -10.f},
                                                                  {120.f, 120.f}),
                                          .color = kEmptyStarColor,
                                          .sprite = "star_off",
                                          .takesTaps = true})
            ->gameObject();
    // No click handler is bound at this point; the button is reached later through the star object
    // kept in review.ui.stars.
    star.AddComponent<engine::Button>();
    // The filled star is a child lying over the grey one. It starts inactive, so the dialog opens
    // with an empty rating, and activating the child lights the star without touching the grey
    // picture.
    kit::Build(star, kit::ImageDef{.name = "Filled", .color = kStarColor, .sprite = "star_on", .active = false});
    review.ui.stars.emplace_back(&star);
  }
  review.ui.submitButton = kit::Build(*window, kit::ButtonDef{.name = "OnSubmitClicked",
                                                              .place = Place::Centred({170.f, -190.f}, {300.f, 100.f}),
                                                              .caption = "Submit"});
  review.ui.laterButton = kit::Build(*window, kit::ButtonDef{.name = "OnLaterClicked",
                                                             .place = Place::Centred({-170.f, -190.f}, {300.f, 100.f}),
                                                             .caption = "Later"});
}

// Copies the review settings into the component one by one, so a new review setting needs a line
// here as well as in AppSettings. The star count is the exception: it is only passed on to
// BuildReviewDialog.
void AddReview(engine::GameObject& services, engine::GameObject& canvas, const game::AppSettings& settings,
               const std::shared_ptr<engine::AudioMixerGroup>& uiGroup) {
  auto* object = engine::GameObject::Create("InAppReview", &services);
  auto* review = object->AddComponent<game::InAppReview>();
  review->ShowFakeReviewDialogue = settings.review.showFakeReviewDialogue;
  review->ShowInappReview = settings.review.showInappReview;
  review->ForceReview = settings.review.forceReview;
  review->MinimumAllowedStarsLimit = settings.review.minimumAllowedStarsLimit;
  review->AutoFetchTitle = settings.review.autoFetchTitle;
  review->IOS_AppStoreId = settings.review.iosAppStoreId;
  review->productName = settings.productName;
  review->storePageLink = settings.storePageLink;
  review->packageIdentifier = settings.packageIdentifier;

  // The review has an audio source of its own, apart from the sound manager's UI_Source, but sends
  // it to the same "UI" group so both follow that group's level.
  auto* source = object->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->outputAudioMixerGroup = uiGroup;
  engine::AudioClipLibrary& library = engine::MediaContext::Current().clips;
  review->audioManager.audioSource = source;
  // The settings hold clip names, not clips; the library turns each name into a clip here, once,
  // while the dialog is being built.
  review->audioManager.sadClip = library.Find(settings.review.sadClip);
  review->audioManager.happyClip = library.Find(settings.review.happyClip);
  review->audioManager.clickClip = library.Find(settings.review.clickClip);
  review->audioManager.openDialogClip = library.Find(settings.review.openDialogClip);

  BuildReviewDialog(canvas, *review, settings.review.starCount);
}

// Puts the checker under the services object and its panel under the prompts canvas. The two are
// tied together by the disconnectPanel field and by the Wi-Fi button, whose click calls back into
// the checker.
void AddConnectivityWatch(engine::GameObject& services, engine::GameObject& canvas, float checkInterval) {
  auto* checker = engine::GameObject::Create("InternetConnectivityChecker", &services)
                      ->AddComponent<game::InternetConnectivityChecker>();
  // Set from the settings file by way of AddSoundAndPrompts, which passes just this one value
  // rather than the whole settings object.
  checker->checkInterval = checkInterval;

  // Last under the canvas, so it covers everything else on it.
  engine::GameObject* panel = kit::BuildModal(canvas, "disconnectPanel", {0.f, 0.f, 0.f, 0.88f});
  kit::Build(*panel, kit::TextDef{.name = "Title",
                                  .place = Place::Centred({0.f, 160.f}, {1400.f, 90.f}),
                                  .text = "No internet connection",
                                  .fontSize = 56});
  kit::Build(*panel, kit::TextDef{.name = "Message",
                                  .place = Place::Centred({0.f, 60.f}, {1400.f, 60.f}),
                                  .text = "The game continues as soon as the device is back online.",
                                  .fontSize = 34});
  kit::Build(*panel, kit::ButtonDef{.name = "OpenWiFiSettings",
                                    .place = Place::Centred({0.f, -120.f}, {460.f, 110.f}),
                                    .caption = "Wi-Fi settings"})
      ->onClick.Add(checker, &game::InternetConnectivityChecker::OpenWiFiSettings);
  checker->disconnectPanel = panel;
}

}  // namespace

// Unlike LoadSoundData, a missing file skips FromJson altogether and gives default-constructed
// settings.
game::AppSettings LoadAppSettings() {
  const std::optional<json> file = LoadDataFile(kSettingsFile);
  if (!file) return game::AppSettings{};
  return game::AppSettings::FromJson(*file, kSettingsFile);
}

void AddSoundAndPrompts(engine::GameObject& services) {
  // Lives until the function returns, so everything built below falls inside the one batch.
  engine::BuildBatch batch;
  const game::AppSettings settings = LoadAppSettings();
  SoundData sound = LoadSoundData();
  // Fetched before the move on the next line, after which the contents of sound can no longer be
  // relied on. The shared pointer keeps the group alive for AddReview.
  const std::shared_ptr<engine::AudioMixerGroup> uiGroup = sound.Group("UI");
  AddSoundManager(services, std::move(sound));

  engine::GameObject* canvasObject = kit::Build(services, kit::PanelDef{.name = "PromptsCanvas"});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;  // above the scenes' own canvases

  // The review must come before the connectivity watch: both add to the same canvas, and the
  // disconnect panel has to be the later sibling to cover an open star dialog.
  AddReview(services, *canvasObject, settings, uiGroup);
  AddConnectivityWatch(services, *canvasObject, settings.connectivity.checkInterval);

  auto* update = engine::GameObject::Create("InAppUpdate", &services)->AddComponent<game::InAppUpdate>();
  update->ForceUpdate = settings.update.forceUpdate;
}

engine::GameObject* BuildSettingPanel(engine::GameObject& canvas) {
  engine::BuildBatch batch;
  // The panel is built switched off, and the references to its sliders and pictures are stored
  // while it is still hidden.
  engine::GameObject* panel =
      &kit::Build(
           canvas,
           kit::ImageDef{
               .name = "settingPanel", .color = palette::kPanel, .sprite = "panel", .takesTaps = true, .active = false})
           ->gameObject();
  // Added before the controls because their callbacks below capture this pointer.
  auto* settings = panel->AddComponent<game::SettingManager>();
  kit::Build(
      *panel,
      kit::TextDef{
          .name = "Title", .place = Place::Centred({0.f, 400.f}, {800.f, 100.f}), .text = "Settings", .fontSize = 64});

  kit::Build(*panel, kit::TextDef{.name = "MusicLabel",
                                  .place = Place::Centred({-600.f, 240.f}, {300.f, 60.f}),
                                  .text = "Music",
                                  .fontSize = 40});
  settings->musicSlider = BuildVolumeSlider(*panel, "musicSlider", {20.f, 240.f});
  // The callback drops the slider's new value, since OnMusicChange takes no argument; the manager
  // holds the slider itself in musicSlider. The sound slider below is wired the same way.
  settings->musicSlider->onValueChanged.AddBound(settings, [settings](float) { settings->OnMusicChange(); });
  kit::Build(*panel, kit::TextDef{.name = "SoundLabel",
                                  .place = Place::Centred({-600.f, 120.f}, {300.f, 60.f}),
                                  .text = "Sound",
                                  .fontSize = 40});
  settings->sfxSlider = BuildVolumeSlider(*panel, "sfxSlider", {20.f, 120.f});
  settings->sfxSlider->onValueChanged.AddBound(settings, [settings](float) { settings->OnSfxChange(); });

  kit::Build(*panel, kit::TextDef{.name = "SteeringLabel",
                                  .place = Place::Centred({0.f, -20.f}, {800.f, 60.f}),
                                  .text = "Steering",
                                  .fontSize = 40});
  // The order is the meaning: the position in this list is the number passed to
  // SelectSteeringType, and the text doubles as the caption and the end of the sprite name, as in
  // "steering_Wheel". Renaming an entry therefore needs a matching sprite.
  const char* const kSteering[] = {"Wheel", "Buttons", "Tilt"};
  for (int i = 0; i < 3; ++i) {
    // The tiles stand at x = -360, 0 and 360. At 300 wide that leaves a gap of 60 between
    // neighbours.
    auto* button = kit::Build(
        *panel,
        kit::ButtonDef{.name = "SelectSteeringType " + std::to_string(i),
                       .place = Place::Centred({-360.f + 360.f * static_cast<float>(i), -160.f}, {300.f, 150.f}),
                       .color = palette::kWhite,
                       .sprite = std::string("steering_") + kSteering[i]});
    // The caption under the tile's symbol, which its picture draws in the upper part.
    kit::Build(button->gameObject(), kit::TextDef{.name = "Label",
                                                  .place = Place::At(kit::kBottom, {0.f, 8.f}, {280.f, 62.f}),
                                                  .text = kSteering[i],
                                                  .fontSize = 36});
    // This is the tile's own picture, not the caption's. The list is filled in loop order, so
    // controltypes[i] belongs to steering type i.
    auto* image = button->gameObject().GetComponent<engine::Image>();
    // The index is captured by value; a reference would dangle once the loop ends, long before a
    // tap.
    button->onClick.AddBound(settings, [settings, i] { settings->SelectSteeringType(i); });
    settings->controltypes.emplace_back(image);
  }
  kit::Build(
      *panel,
      kit::ButtonDef{.name = "SaveClick", .place = Place::Centred({0.f, -380.f}, {360.f, 110.f}), .caption = "Save"})
      ->onClick.Add(settings, &game::SettingManager::SaveClick);
  // The window's key bindings screen: shown and bound by the window, which
  // alone has keys.
  kit::Build(*panel, kit::ButtonDef{.name = "OpenControlsScreen",
                                    .place = Place::Centred({-440.f, -380.f}, {300.f, 110.f}),
                                    .caption = "Controls"})
      ->gameObject()
      .SetActive(false);
  return panel;
}

game::UIFader* BuildUIFader(engine::GameObject& canvas, const std::string& name) {
  engine::BuildBatch batch;
  engine::Image* image = kit::Build(canvas, kit::ImageDef{.name = name, .color = palette::kClear, .takesTaps = true});
  // Only the Image component is disabled, not its object, so the fader added to the same object
  // stays on an active object.
  image->SetEnabled(false);
  auto* fader = image->gameObject().AddComponent<game::UIFader>();
  fader->img = image;
  return fader;
}

game::StoryBoard* BuildStoryBoard(engine::GameObject& canvas, const std::string& name) {
  engine::BuildBatch batch;
  engine::GameObject* overlay = kit::Build(canvas, kit::PanelDef{.name = name});
  auto* animator = overlay->AddComponent<engine::Animator>();
  // The states are added before Play names one of them. Both places get the name from
  // StoryBoardAnimationName, so the two spellings cannot drift apart.
  for (auto state : {game::idleStoryBoard, game::ActiveStoryBoard, game::DeactiveStoryBoard})
    animator->AddState(std::string(game::StoryBoardAnimationName(state)));
  animator->Play(game::StoryBoardAnimationName(game::idleStoryBoard));
  auto* storyBoard = overlay->AddComponent<game::StoryBoard>();
  // The storyboard reaches the animator through this field, although both sit on the overlay
  // object.
  storyBoard->StoryBoardAnimator = animator;
  return storyBoard;
}

}  // namespace scenes
