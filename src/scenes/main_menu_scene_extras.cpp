/*
 * Adds the smaller pieces to a main menu that is already built: a scale animation on the start
 * button, share and ad test buttons, panel sounds, an alert box, a parked car, ambience and camera
 * motion. AddMainMenuExtras is the entry point, and its helpers do not depend on each other; they
 * find their targets through MainMenu's fields or by object name. An extra whose panel, button or
 * camera is missing is left out without a message, so those fields must be filled before the call.
 */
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
#include "scenes/kit/look.h"
#include "scenes/kit/prop_kit.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state/control_sound.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

constexpr glm::vec2 kCornerButton{300.f, 100.f};
constexpr float kMenuCameraCreep = 1.f;                // Rotation's idle factor: about 5 degrees a second
constexpr glm::vec3 kGarageFloat{0.25f, 0.15f, 0.3f};  // m the garage camera drifts on each axis
constexpr float kGarageFloatSpeed = 0.4f;

// Lets a lookup start from a field that may be empty: a null parent gives null, just as an unknown
// name does, so callers test one result.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  return parent ? parent->Find(name) : nullptr;
}

// A clip of the sound folder by its file name, or a silent stand-in of that length.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
  engine::AudioClipLibrary& clips = engine::MediaContext::Current().clips;
  if (clips.Contains(name)) return clips.Find(name);  // Find alone warns of a clip not yet added
  auto clip = engine::AudioClip::Create(name, length);
  clips.Add(clip);
  return clip;
}

void AddPanelSound(engine::GameObject* panel) {
  // The settings and exit panels both pass through here and end up with the same clip, since the
  // second call finds what the first one added.
  if (panel) panel->AddComponent<game::PanelEvents>()->onActiveSound = Clip("ui_button_click_2", 0.15f);
}

void AddShareButton(game::MainMenu& menu) {
  if (!menu.mainMenuPanel) return;
  engine::Button* button =
      kit::Build(*menu.mainMenuPanel, kit::ButtonDef{.name = "ShareText",
                                                     .place = kit::Place::Centred({780.f, -450.f}, kCornerButton),
                                                     .caption = "Share"});
  auto* share = button->gameObject().AddComponent<game::ShareButton>();
  share->shareButton = button;
  const game::AppSettings settings = LoadAppSettings();
  // The two strings are joined as they are, with no separator, so the link setting has to end
  // exactly where the identifier begins. For example, a link ending in "id=" and the identifier
  // "a.b" give one ending in "id=a.b".
  share->storePageLink = settings.storePageLink + settings.packageIdentifier;
}

void AddTestPanelButton(game::MainMenu& menu) {
  if (!menu.settingPanel) return;
  engine::Button* button =
      kit::Build(*menu.settingPanel, kit::ButtonDef{.name = "OpenTestPanel",
                                                    .place = kit::Place::Centred({-760.f, -450.f}, kCornerButton),
                                                    .caption = "Ad tests",
                                                    .color = kit::palette::kBack});
  // The component that answers the click sits on the button's own object, so the button and its
  // handler exist together.
  button->onClick.Add(button->gameObject().AddComponent<game::AdTestPanelSwitch>(),
                      &game::AdTestPanelSwitch::OpenTestPanel);
}

// Builds the alert's box once and hands its parts to AlertMessage, with the title and message left
// empty until there is something to say. The component sits on the root, which is not switched
// off; only alertPanel below it is hidden at the end, so the component stays on an active object
// while no alert shows.
void AddAlert(engine::GameObject& canvas) {
  engine::GameObject* root = kit::Build(canvas, kit::PanelDef{.name = "AlertMessage"});
  auto* alert = root->AddComponent<game::AlertMessage>();
  alert->canvasRect = canvas.GetComponent<engine::RectTransform>();
  engine::GameObject* panel = kit::BuildModal(*root, "alertPanel");
  engine::GameObject* title =
      kit::Build(*panel, kit::PanelDef{.name = "titleBox", .place = kit::Place::Centred({0.f, 200.f}, {900.f, 100.f})});
  kit::Build(*title, kit::ImageDef{.name = "Background",
                                   .place = kit::Place::Centred({0.f, 0.f}, {900.f, 100.f}),
                                   .color = kit::palette::kTitleBar,
                                   .sprite = "panel"});
  alert->titleText = kit::Build(
      *title,
      kit::TextDef{
          .name = "titleText", .place = kit::Place::Centred({0.f, 0.f}, {880.f, 90.f}), .text = "", .fontSize = 52});
  alert->titleBoxRect = title->GetComponent<engine::RectTransform>();
  engine::GameObject* box = kit::Build(
      *panel, kit::PanelDef{.name = "dialogueBox", .place = kit::Place::Centred({0.f, 20.f}, {1500.f, 200.f})});
  kit::Build(*box, kit::ImageDef{.name = "Background",
                                 .place = kit::Place::Centred({0.f, 0.f}, {1500.f, 200.f}),
                                 .color = kit::palette::kPanel,
                                 .sprite = "panel"});
  alert->messageText = kit::Build(*box, kit::TextDef{.name = "messageText",
                                                     .place = kit::Place::Centred({0.f, 0.f}, {1460.f, 180.f}),
                                                     .text = "",
                                                     .fontSize = 44});
  alert->dialogueBoxRect = box->GetComponent<engine::RectTransform>();
  alert->yesButton = kit::Build(*panel, kit::ButtonDef{.name = "OnClick_YesButton",
                                                       .place = kit::Place::Centred({-200.f, -220.f}, {320.f, 110.f}),
                                                       .caption = "Yes",
                                                       .color = kit::palette::kPrimary});
  alert->noButton = kit::Build(*panel, kit::ButtonDef{.name = "OnClick_NoButton",
                                                      .place = kit::Place::Centred({200.f, -220.f}, {320.f, 110.f}),
                                                      .caption = "No",
                                                      .color = kit::palette::kBack});
  // Shares the row with the other two and overlaps both: Yes spans x from -360 to -40, No from 40
  // to 360, and this one from -160 to 160. It can stand in for the pair but not appear beside it.
  alert->okayButton = kit::Build(*panel, kit::ButtonDef{.name = "HideAlert",
                                                        .place = kit::Place::Centred({0.f, -220.f}, {320.f, 110.f}),
                                                        .caption = "OK",
                                                        .color = kit::palette::kPrimary});
  alert->alertPanel = panel;
  panel->SetActive(false);
}

// A car parked by the showroom: a painted body, a glass cabin under its
// roof, four wheels and its lamps. It drives off (switches off) when the
// garage opens.
void AddTraffic(game::MainMenu& menu) {
  auto* car = engine::GameObject::Create("Traffic");
  car->transform().localPosition = {-9.f, 0.f, 4.f};
  const auto part = [car](const char* name, engine::PrimitiveMesh mesh, const glm::vec3& centre,
                          const glm::vec3& size, const char* paint) {
    return kit::Build(*car, kit::ShapeDef{.name = name, .mesh = mesh, .centre = centre, .size = size, .paint = paint});
  };
  // The heights are chosen to overlap slightly so that no gap shows: the body reaches from y 0.3
  // to 1.0, the cabin from 0.995 to 1.545 and the roof from 1.54 to 1.6.
  part("body", engine::PrimitiveMesh::Box, {0.f, 0.65f, 0.f}, {1.9f, 0.7f, 4.5f}, "Traffic");
  part("cabin", engine::PrimitiveMesh::Box, {0.f, 1.27f, -0.2f}, {1.72f, 0.55f, 2.4f}, "CarGlass");
  part("roof", engine::PrimitiveMesh::Box, {0.f, 1.57f, -0.2f}, {1.62f, 0.06f, 2.2f}, "Traffic");
  // A cylinder stands along y, two units tall: laid on its side it rolls along z.
  const glm::quat onSide = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
  // The two loops pair each side with each axle, giving four wheels. The centre height of 0.36 is
  // half the 0.72 diameter, so the wheels stand on y = 0.
  for (const float x : {-0.85f, 0.85f})
    for (const float z : {-1.45f, 1.45f})
      part("wheel", engine::PrimitiveMesh::Cylinder, {x, 0.36f, z}, {0.72f, 0.13f, 0.72f}, "BusTyre")
          ->transform()
          .localRotation = onSide;
  // The body is 4.5 long and ends at z 2.25 and -2.25. A lamp 0.03 thick centred at 2.26 spans
  // 2.245 to 2.275, so it is sunk a little into the body and stands 0.025 proud of it.
  for (const float x : {-0.62f, 0.62f}) {
    part("headlight", engine::PrimitiveMesh::Box, {x, 0.72f, 2.26f}, {0.4f, 0.16f, 0.03f}, "BusHeadlight");
    part("tailLight", engine::PrimitiveMesh::Box, {x, 0.78f, -2.26f}, {0.34f, 0.16f, 0.03f}, "BusTailLight");
  }
  auto* traffic = car->AddComponent<game::Custom_tRaffic>();
  // This handler joins the menu's own on the same button. The object of that name comes from the
  // main menu's button table and so has a Button, which is why the component is used untested.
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
  // The station sound goes in the background list and the engine hum in the effects list, so each
  // follows its own one of the two volumes.
  auto* control = root->AddComponent<game::Control_Sound>();
  control->BAckground_Audio = {station};
  control->Sound_Effect_Audio = {engineHum};
}

void AddCameraMotion(game::MainMenu& menu) {
  // The showroom spot is not passed in but read back from the orbit component. Without it the main
  // camera gets no motion, while the garage camera still gets its drift, only with a null look
  // target.
  engine::GameObject* spot = nullptr;
  if (menu.rotationalCam)
    if (auto* orbit = menu.rotationalCam->GetComponent<game::RotateCamWithTouch>()) spot = orbit->playerCar.get();
  if (menu.mmCamera && spot) {
    auto* creep = menu.mmCamera->AddComponent<game::Rotation>();
    creep->target = spot;
    // Measured from where the camera already stands, so the radius matches the view set up
    // earlier. From (9, 3.5, 11) to a spot at the origin it is the root of 214.25, about 14.6.
    creep->distance = glm::length(menu.mmCamera->transform().position() - spot->transform().position());
    creep->rotationSpeed = kMenuCameraCreep;
  }
  if (menu.bsCamera) {
    engine::GameObject* camera = menu.bsCamera.get();
    auto* rig = engine::GameObject::Create("bsCameraRig");
    // The rig takes over the camera's position, and the camera then drops to zero inside it, so a
    // drift about the local origin stays round the old viewpoint: from x = 7, a drift of 0.25
    // keeps it between 6.75 and 7.25. The copy must come before the reset, or the position is
    // lost. menu.bsCamera still refers to the camera, not to the rig.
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
  // The exit panel gets this component on top of its sound; the settings panel gets only the sound
  // and the test button.
  if (menu.exitPanel) menu.exitPanel->AddComponent<game::Ads_Panel>();
  AddTestPanelButton(menu);
  AddAlert(canvas);
  AddTraffic(menu);
  AddAmbience();
  AddCameraMotion(menu);
}

}  // namespace scenes
