#include "scenes/main_menu_scene_extras.h"

#include "ads/ad_test_panel_switch.h"
#include "ads/ads_panel.h"
#include "menus/alert_message.h"
#include "menus/camera_animation.h"
#include "menus/custom_t_raffic.h"
#include "menus/main_menu.h"
#include "menus/panel_events.h"
#include "menus/reward_ready_check.h"
#include "menus/rotate_cam_with_touch.h"
#include "menus/rotation.h"
#include "menus/scale_animation.h"
#include "menus/share_button.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/my_layer_culling.h"
#include "scenes/main_menu_scene_widgets.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state/control_sound.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

using namespace menu_widgets;

constexpr glm::vec2 kCornerButton{300.f, 100.f};
constexpr glm::vec4 kTrafficPaint{0.8f, 0.1f, 0.1f, 1.f};
constexpr float kMenuCameraCreep = 1.f;  // Rotation's idle factor: about 5 degrees a second
constexpr glm::vec3 kGarageFloat{0.25f, 0.15f, 0.3f};  // m the garage camera drifts on each axis
constexpr float kGarageFloatSpeed = 0.4f;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  return parent ? parent->Find(name) : nullptr;
}

// A clip of the sound folder by its file name, or a silent stand-in of that length.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
  engine::AudioClipLibrary& clips = engine::MediaContext::Current().clips;
  if (auto clip = clips.Find(name)) return clip;
  auto clip = engine::AudioClip::Create(name, length);
  clips.Add(clip);
  return clip;
}

void AddPanelSound(engine::GameObject* panel) {
  if (panel) panel->AddComponent<game::PanelEvents>()->onActiveSound = Clip("ui_button_click_2", 0.15f);
}

void AddShareButton(game::MainMenu& menu) {
  if (!menu.mainMenuPanel) return;
  engine::Button* button = Button("ShareText", *menu.mainMenuPanel, "Share", {780.f, -450.f}, kCornerButton);
  auto* share = button->gameObject().AddComponent<game::ShareButton>();
  share->shareButton = button;
  const game::AppSettings settings = LoadAppSettings();
  share->storePageLink = settings.storePageLink + settings.packageIdentifier;
}

void AddTestPanelButton(game::MainMenu& menu) {
  if (!menu.settingPanel) return;
  engine::Button* button =
      Button("OpenTestPanel", *menu.settingPanel, "Ad tests", {-760.f, -450.f}, kCornerButton, kBackColor);
  button->onClick.Add(button->gameObject().AddComponent<game::AdTestPanelSwitch>(),
                      &game::AdTestPanelSwitch::OpenTestPanel);
}

void AddAlert(engine::GameObject& canvas) {
  engine::GameObject* root = Layer("AlertMessage", canvas);
  auto* alert = root->AddComponent<game::AlertMessage>();
  alert->canvasRect = canvas.GetComponent<engine::RectTransform>();
  engine::GameObject* panel = ModalPanel("alertPanel", *root);
  engine::GameObject* title = Box("titleBox", *panel, {0.f, 200.f}, {900.f, 100.f});
  Picture("Background", *title, {0.f, 0.f}, {900.f, 100.f}, kTitleBarColor, "panel");
  alert->titleText = Label("titleText", *title, "", {0.f, 0.f}, {880.f, 90.f}, 52);
  alert->titleBoxRect = title->GetComponent<engine::RectTransform>();
  engine::GameObject* box = Box("dialogueBox", *panel, {0.f, 20.f}, {1500.f, 200.f});
  Picture("Background", *box, {0.f, 0.f}, {1500.f, 200.f}, kPanelColor, "panel");
  alert->messageText = Label("messageText", *box, "", {0.f, 0.f}, {1460.f, 180.f}, 44);
  alert->dialogueBoxRect = box->GetComponent<engine::RectTransform>();
  alert->yesButton = Button("OnClick_YesButton", *panel, "Yes", {-200.f, -220.f}, {320.f, 110.f}, kPrimaryColor);
  alert->noButton = Button("OnClick_NoButton", *panel, "No", {200.f, -220.f}, {320.f, 110.f}, kBackColor);
  alert->okayButton = Button("HideAlert", *panel, "OK", {0.f, -220.f}, {320.f, 110.f}, kPrimaryColor);
  alert->alertPanel = panel;
  panel->SetActive(false);
}

// A car parked by the showroom; it drives off (switches off) when the garage opens.
void AddTraffic(game::MainMenu& menu) {
  auto* car = engine::GameObject::Create("Traffic");
  car->transform().localPosition = {-9.f, 0.8f, 4.f};
  car->transform().localScale = {2.f, 1.5f, 4.5f};
  auto* renderer = car->AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::PrimitiveMesh::Box;
  auto paint = std::make_shared<engine::Material>("Traffic paint");
  paint->color = kTrafficPaint;
  renderer->SetSharedMaterial(std::move(paint));
  auto* traffic = car->AddComponent<game::Custom_tRaffic>();
  if (engine::GameObject* start = Child(menu.mainMenuPanel.get(), "StartButtonClick"))
    start->GetComponent<engine::Button>()->onClick.Add(traffic, &game::Custom_tRaffic::Traffic_Off);
}

// Nothing in the game saves the two volumes, so these stay silent until a
// saved key gives them a volume.
void AddAmbience() {
  auto* root = engine::GameObject::Create("MenuAmbience");
  auto source = [root](const char* name, const char* clip, float length) {
    auto* s = engine::GameObject::Create(name, root)->AddComponent<engine::AudioSource>();
    s->loop = true;
    s->SetClip(Clip(clip, length));
    return s;
  };
  engine::AudioSource* station = source("StationAmbience", "sfx_station_ambience", 12.f);
  engine::AudioSource* engineHum = source("EngineHum", "sfx_engine_loop", 4.f);
  auto* control = root->AddComponent<game::Control_Sound>();
  control->BAckground_Audio = {station};
  control->Sound_Effect_Audio = {engineHum};
}

void AddCameraMotion(game::MainMenu& menu) {
  engine::GameObject* spot = nullptr;
  if (menu.rotationalCam)
    if (auto* orbit = menu.rotationalCam->GetComponent<game::RotateCamWithTouch>()) spot = orbit->playerCar.get();
  if (menu.mmCamera && spot) {
    auto* creep = menu.mmCamera->AddComponent<game::Rotation>();
    creep->target = spot;
    creep->distance = glm::length(menu.mmCamera->transform().position() - spot->transform().position());
    creep->rotationSpeed = kMenuCameraCreep;
  }
  if (menu.bsCamera) {
    engine::GameObject* camera = menu.bsCamera.get();
    auto* rig = engine::GameObject::Create("bsCameraRig");
    rig->transform().localPosition = camera->transform().localPosition;
    camera->SetParent(rig, false);
    camera->transform().localPosition = glm::vec3(0.f);
    camera->AddComponent<game::MyLayerCulling>();
    auto* drift = camera->AddComponent<game::CameraAnimation>();
    drift->lookatTarget = spot;
    drift->speed = kGarageFloatSpeed;
    drift->xAmplitude = kGarageFloat.x;
    drift->yAmplitude = kGarageFloat.y;
    drift->zAmplitude = kGarageFloat.z;
  }
}

}  // namespace

void AddMainMenuExtras(engine::GameObject& canvas, game::MainMenu& menu) {
  if (engine::GameObject* start = Child(menu.mainMenuPanel.get(), "StartButtonClick"))
    start->AddComponent<game::scale_animation>()->animate_scale = true;
  if (engine::GameObject* coins = Child(menu.mainMenuPanel.get(), "ClickFreeCoins"))
    coins->AddComponent<game::RewardReadyCheck>();
  AddShareButton(menu);
  AddPanelSound(menu.settingPanel.get());
  AddPanelSound(menu.exitPanel.get());
  if (menu.exitPanel) menu.exitPanel->AddComponent<game::Ads_Panel>();
  AddTestPanelButton(menu);
  AddAlert(canvas);
  AddTraffic(menu);
  AddAmbience();
  AddCameraMotion(menu);
}

}  // namespace scenes
