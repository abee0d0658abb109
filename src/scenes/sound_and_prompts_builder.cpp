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
#include "scenes/asset_paths.h"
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
  engine::Ref<engine::AudioSource> game::SoundManager::*field;
  const char* group;
  bool loop;
};
const SourceDefinition kSources[] = {
    {"bgm", &game::SoundManager::bgm, "Music", true},
    {"sfx_Source", &game::SoundManager::sfx_Source, "sfx", false},
    {"UI_Source", &game::SoundManager::UI_Source, "UI", false},
    {"voice_Source", &game::SoundManager::voice_Source, "sfx", false},
    {"bus_Source", &game::SoundManager::bus_Source, "bus", false},
};

constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.14f, 0.96f};
constexpr glm::vec4 kDimColor{0.f, 0.f, 0.f, 0.7f};
constexpr glm::vec4 kButtonColor{0.16f, 0.55f, 0.92f, 1.f};
constexpr glm::vec4 kLabelColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kStarColor{1.f, 0.8f, 0.1f, 1.f};
constexpr glm::vec4 kEmptyStarColor{0.45f, 0.45f, 0.5f, 1.f};

SoundData LoadSoundData() {
  const std::optional<json> file = LoadDataFile(kSoundsFile);
  return SoundData::FromJson(file ? *file : json(), kSoundsFile);
}


// ---- UI helpers ----------------------------------------------------------

// A UI object whose rect is placed by its centre, relative to the parent's
// centre, with the given size.
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size) {
  auto* o = engine::GameObject::Create(name, parent);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchoredPosition = centre;
  rt->sizeDelta = size;
  return o;
}

// A UI object covering its parent.
engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent) {
  auto* o = engine::GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

engine::Image* AddImage(engine::GameObject* o, glm::vec4 color, const std::string& sprite = {}) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

engine::Text* AddLabel(engine::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 centre,
                       glm::vec2 size, int fontSize) {
  auto* label = UiObject(name, parent, centre, size)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = kLabelColor;
  label->raycastTarget = false;
  return label;
}

// A button with an image and a caption, named after the operation it is bound to.
engine::Button* AddButton(engine::GameObject* parent, const std::string& operation, const std::string& caption,
                          glm::vec2 centre, glm::vec2 size) {
  auto* o = UiObject(operation, parent, centre, size);
  AddImage(o, kButtonColor, "button");
  auto* button = o->AddComponent<engine::Button>();
  if (!caption.empty()) AddLabel(o, "Label", caption, {0.f, 0.f}, size, 36);
  return button;
}

engine::Slider* AddSlider(engine::GameObject* parent, const std::string& name, glm::vec2 centre) {
  const glm::vec2 size{700.f, 40.f};
  auto* o = UiObject(name, parent, centre, size);
  AddImage(o, {0.25f, 0.25f, 0.3f, 1.f}, "slider_background");
  auto* slider = o->AddComponent<engine::Slider>();
  // Above 0, so the level 20 log10(v) stays finite.
  slider->SetMinValue(0.0001f);
  slider->SetMaxValue(1.f);
  auto* fill = FullScreen("Fill", o);
  AddImage(fill, kButtonColor, "slider_fill")->raycastTarget = false;
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  return slider;
}

// ---- persistent objects -----------------------------------------------

void AddSoundManager(engine::GameObject& services, SoundData data) {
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
  sound->sfxclips = std::move(data.table);
  sound->musicClip = std::move(data.music);

  for (const SourceDefinition& def : kSources) {
    auto* source = engine::GameObject::Create(def.name, object)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = def.loop;
    source->outputAudioMixerGroup = data.Group(def.group);
    sound->*def.field = source;
  }
}

void BuildReviewDialog(engine::GameObject& canvas, game::InAppReview& review, int starCount) {
  auto* dialog = FullScreen("reviewDialog", &canvas);
  AddImage(dialog, kDimColor);
  auto* window = UiObject("Window", dialog, {0.f, 0.f}, {1000.f, 560.f});
  AddImage(window, kPanelColor, "panel");
  review.ui.reviewDialog = dialog;
  review.ui.Title = AddLabel(window, "Title", "Rate the game", {0.f, 200.f}, {900.f, 80.f}, 48);
  AddLabel(window, "Message", "Enjoying the ride? Tap a star.", {0.f, 110.f}, {900.f, 60.f}, 34);

  const float spacing = 150.f;
  const float first = -spacing * static_cast<float>(starCount - 1) / 2.f;
  for (int i = 0; i < starCount; ++i) {
    auto* star = UiObject("OnStarClicked " + std::to_string(i + 1), window,
                          {first + spacing * static_cast<float>(i), -10.f}, {120.f, 120.f});
    AddImage(star, kEmptyStarColor, "star_empty");
    star->AddComponent<engine::Button>();
    auto* filled = FullScreen("Filled", star);
    AddImage(filled, kStarColor, "star_filled")->raycastTarget = false;
    filled->SetActive(false);
    review.ui.stars.emplace_back(star);
  }
  review.ui.submitButton = AddButton(window, "OnSubmitClicked", "Submit", {170.f, -190.f}, {300.f, 100.f});
  review.ui.laterButton = AddButton(window, "OnLaterClicked", "Later", {-170.f, -190.f}, {300.f, 100.f});
  dialog->SetActive(false);  // shown only when a review is asked for
}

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

  auto* source = object->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->outputAudioMixerGroup = uiGroup;
  engine::AudioClipLibrary& library = engine::MediaContext::Current().clips;
  review->audioManager.audioSource = source;
  review->audioManager.sadClip = library.Find(settings.review.sadClip);
  review->audioManager.happyClip = library.Find(settings.review.happyClip);
  review->audioManager.clickClip = library.Find(settings.review.clickClip);
  review->audioManager.openDialogClip = library.Find(settings.review.openDialogClip);

  BuildReviewDialog(canvas, *review, settings.review.starCount);
}

void AddConnectivityWatch(engine::GameObject& services, engine::GameObject& canvas, float checkInterval) {
  auto* checker = engine::GameObject::Create("InternetConnectivityChecker", &services)
                      ->AddComponent<game::InternetConnectivityChecker>();
  checker->checkInterval = checkInterval;

  // Last under the canvas, so it covers everything else on it.
  auto* panel = FullScreen("disconnectPanel", &canvas);
  AddImage(panel, {0.f, 0.f, 0.f, 0.88f});
  AddLabel(panel, "Title", "No internet connection", {0.f, 160.f}, {1400.f, 90.f}, 56);
  AddLabel(panel, "Message", "The game continues as soon as the device is back online.", {0.f, 60.f}, {1400.f, 60.f},
           34);
  auto* wifi = AddButton(panel, "OpenWiFiSettings", "Wi-Fi settings", {0.f, -120.f}, {460.f, 110.f});
  wifi->onClick.Add(checker, &game::InternetConnectivityChecker::OpenWiFiSettings);
  panel->SetActive(false);
  checker->disconnectPanel = panel;
}

}  // namespace

game::AppSettings LoadAppSettings() {
  const std::optional<json> file = LoadDataFile(kSettingsFile);
  if (!file) return game::AppSettings{};
  return game::AppSettings::FromJson(*file, kSettingsFile);
}

void AddSoundAndPrompts(engine::GameObject& services) {
  engine::BuildBatch batch;
  const game::AppSettings settings = LoadAppSettings();
  SoundData sound = LoadSoundData();
  const std::shared_ptr<engine::AudioMixerGroup> uiGroup = sound.Group("UI");
  AddSoundManager(services, std::move(sound));

  auto* canvasObject = FullScreen("PromptsCanvas", &services);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;  // above the scenes' own canvases

  AddReview(services, *canvasObject, settings, uiGroup);
  AddConnectivityWatch(services, *canvasObject, settings.connectivity.checkInterval);

  auto* update = engine::GameObject::Create("InAppUpdate", &services)->AddComponent<game::InAppUpdate>();
  update->ForceUpdate = settings.update.forceUpdate;
}

engine::GameObject* BuildSettingPanel(engine::GameObject& canvas) {
  engine::BuildBatch batch;
  auto* panel = FullScreen("settingPanel", &canvas);
  AddImage(panel, kPanelColor, "panel");
  auto* settings = panel->AddComponent<game::SettingManager>();
  AddLabel(panel, "Title", "Settings", {0.f, 400.f}, {800.f, 100.f}, 64);

  AddLabel(panel, "MusicLabel", "Music", {-560.f, 240.f}, {300.f, 60.f}, 40);
  settings->musicSlider = AddSlider(panel, "musicSlider", {100.f, 240.f});
  settings->musicSlider->onValueChanged.AddBound(settings, [settings](float) { settings->OnMusicChange(); });
  AddLabel(panel, "SoundLabel", "Sound", {-560.f, 120.f}, {300.f, 60.f}, 40);
  settings->sfxSlider = AddSlider(panel, "sfxSlider", {100.f, 120.f});
  settings->sfxSlider->onValueChanged.AddBound(settings, [settings](float) { settings->OnSfxChange(); });

  AddLabel(panel, "SteeringLabel", "Steering", {0.f, -20.f}, {800.f, 60.f}, 40);
  const char* const kSteering[] = {"Wheel", "Buttons", "Tilt"};
  for (int i = 0; i < 3; ++i) {
    auto* button = AddButton(panel, "SelectSteeringType " + std::to_string(i), kSteering[i],
                             {-360.f + 360.f * static_cast<float>(i), -160.f}, {300.f, 150.f});
    auto* image = button->gameObject().GetComponent<engine::Image>();
    image->color = {1.f, 1.f, 1.f, 1.f};
    image->sprite = std::string("steering_") + kSteering[i];
    button->onClick.AddBound(settings, [settings, i] { settings->SelectSteeringType(i); });
    settings->controltypes.emplace_back(image);
  }
  AddButton(panel, "SaveClick", "Save", {0.f, -380.f}, {360.f, 110.f})
      ->onClick.Add(settings, &game::SettingManager::SaveClick);
  panel->SetActive(false);
  return panel;
}

game::UIFader* BuildUIFader(engine::GameObject& canvas, const std::string& name) {
  engine::BuildBatch batch;
  auto* overlay = FullScreen(name, &canvas);
  auto* image = AddImage(overlay, {0.f, 0.f, 0.f, 0.f});
  image->SetEnabled(false);
  auto* fader = overlay->AddComponent<game::UIFader>();
  fader->img = image;
  return fader;
}

game::StoryBoard* BuildStoryBoard(engine::GameObject& canvas, const std::string& name) {
  engine::BuildBatch batch;
  auto* overlay = FullScreen(name, &canvas);
  auto* animator = overlay->AddComponent<engine::Animator>();
  for (auto state : {game::idleStoryBoard, game::ActiveStoryBoard, game::DeactiveStoryBoard})
    animator->AddState(std::string(game::StoryBoardAnimationName(state)));
  animator->Play(game::StoryBoardAnimationName(game::idleStoryBoard));
  auto* storyBoard = overlay->AddComponent<game::StoryBoard>();
  storyBoard->StoryBoardAnimator = animator;
  return storyBoard;
}

}  // namespace scenes
