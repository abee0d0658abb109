#pragma once

// The small code-built level of LevelTest with the road rules' pieces added:
// the HUD's fine panel, subtitle and photo, the sign popup with a sign table
// of three signs (the first with a voice), the photo camera with its target
// texture, and helpers that place sign zones, speed cameras and police stops
// on the road along +Z.

#include "level_test_fixture.h"

#include "level/police_challan_trigger.h"
#include "level/sign_trigger_object.h"
#include "level/take_screenshot.h"
#include "level/trafic_sign_manager.h"

#include "platform/media/render_texture.h"

namespace game::test {

// Holds the bus at a speed along its heading, set in LateUpdate so that what
// a routine reads at the end of the frame is exactly this speed.
class SpeedHolder : public engine::Component {
 public:
  const char* KindName() const override { return "SpeedHolder"; }
  float kmh = 0.f;
  void LateUpdate() override {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    auto* car = gameObject().GetComponent<engine::CarController>();
    if (!body || !car) return;
    const glm::vec3 forward = transform().forward();
    // Search the speeds next to kmh / 3.6 for one the vehicle reads exactly as kmh.
    const float start = kmh / 3.6f;
    for (int step = 0; step < 256; ++step) {
      float v = start;
      for (int k = 0; k < step / 2; ++k) v = std::nextafter(v, step % 2 ? 1e9f : 0.f);
      body->velocity = forward * v;
      if (car->speed() == kmh) return;
    }
    body->velocity = forward * start;
  }
};

class RoadRulesTest : public LevelTest {
 protected:
  static constexpr float kScreenWidth = 1920.f;

  void BuildRoadRulesLevel(LevelSetup setup = {}) {
    {
      engine::BuildBatch batch;
      BuildLevel(setup);
      BuildFinePanel();
      BuildSignPopup();
      BuildPhotoCamera();
    }
    Frames(1);
  }

  void BuildFinePanel() {
    engine::GameObject& root = hud->gameObject();
    auto* subtitle = engine::GameObject::Create("subtitle", &root);
    hud->subtitle = subtitle->AddComponent<engine::Text>();
    subtitle->SetActive(false);
    hud->ChallanPanel = engine::GameObject::Create("ChallanPanel", &root);
    hud->ChallanPanel->SetActive(false);
    hud->challanImage = engine::GameObject::Create("challanImage", hud->ChallanPanel.get())->AddComponent<engine::Image>();
    hud->challanImage->SetEnabled(false);
    hud->challanSpeedText = engine::GameObject::Create("challanSpeedText", hud->ChallanPanel.get())->AddComponent<engine::Text>();
  }

  void BuildSignPopup() {
    auto* object = engine::GameObject::Create("TraficSignManager");
    signs = object->AddComponent<TraficSignManager>();
    auto* popup = engine::GameObject::Create("SignImageContainer", object);
    popup->SetActive(false);
    signs->SignImageContainer = popup;
    signs->SignboardImage = engine::GameObject::Create("SignboardImage", popup)->AddComponent<engine::Image>();
    signs->msgText = engine::GameObject::Create("msgText", popup)->AddComponent<engine::Text>();
    signVoice = engine::AudioClip::Create("voice_turn_left", 1.f);
    signs->signImage = {{TrafficSign::Left, "sign_left", "Turn left ahead", signVoice},
                        {TrafficSign::Right, "sign_right", "Turn right ahead", nullptr},
                        {TrafficSign::animals, "sign_animals", "Animals crossing", nullptr}};
  }

  void BuildPhotoCamera() {
    auto* object = engine::GameObject::Create("ChallanCamera");
    photoCamera = object->AddComponent<engine::Camera>();
    photoCamera->targetTexture = std::make_shared<engine::RenderTexture>(1920, 1080);
    object->SetActive(false);
    gm->ChallanCamera = photoCamera;
  }

  // A sign zone across the road at z, facing along +Z (yaw 0) or against it.
  engine::GameObject* AddSignZone(float z, TrafficSign sign, float yaw = 0.f) {
    auto* zone = Zone("Sign", TBusManager::kSignTag, {0.f, 0.f, z}, &level->gameObject());
    zone->transform().SetEulerAngles({0.f, yaw, 0.f});
    zone->GetComponent<engine::BoxCollider>()->size = {8.f, 6.f, 4.f};
    zone->AddComponent<SignTriggerObject>()->traficsign = sign;
    return zone;
  }

  // A speed camera zone at z arming a police stop at policeZ (inactive until armed).
  TakeScreenshot* AddSpeedCamera(float z, float policeZ) {
    policeContainer = engine::GameObject::Create("PoliceStop", &level->gameObject());
    policeContainer->SetActive(false);
    auto* policeZone = Zone("PoliceChallanTrigger", "Untagged", {0.f, 0.f, policeZ}, policeContainer);
    police = policeZone->AddComponent<PoliceChallanTrigger>();
    auto* officer = engine::GameObject::Create("Officer", policeContainer);
    officerAnimator = officer->AddComponent<engine::Animator>();
    officerAnimator->AddState("Idle");
    officerAnimator->AddState("Talking");
    police->p_animator = officerAnimator;
    auto* shot = engine::GameObject::Create("cMListBlend", policeContainer);
    shot->SetActive(false);
    police->cMListBlend = shot->AddComponent<engine::BlendListCamera>();
    engine::GameObject::Create("FromDriving", shot)->AddComponent<engine::VirtualCamera>();
    barrier = engine::GameObject::Create("Barrier", policeContainer);
    engine::Ref<engine::GameObject> cleared = barrier;
    PoliceChallanTrigger* stop = police;
    police->onTriggerEnter.AddBound(stop, [stop, cleared] { stop->AddObjectToDemolish(cleared.get()); });

    auto* zone = Zone("SpeedCamera", "Untagged", {0.f, 0.f, z}, &level->gameObject());
    zone->GetComponent<engine::BoxCollider>()->size = {8.f, 6.f, 3.f};
    zone->SetActive(false);
    auto* camera = zone->AddComponent<TakeScreenshot>();
    camera->campos = engine::GameObject::Create("campos", &level->gameObject());
    camera->campos->transform().SetPosition({6.f, 5.f, z + 14.f});
    camera->policeContainer = policeContainer;
    zone->SetActive(true);
    return camera;
  }

  // Drives the bus into the zone at z at a held speed (km/h) and lets the frame end.
  void PassAt(float z, float kmh) {
    holder = holder ? holder : bus->AddComponent<SpeedHolder>();
    holder->kmh = kmh;
    PlaceBus({0.f, 0.f, z});
    Frames(2);
  }

  TraficSignManager* signs = nullptr;
  std::shared_ptr<engine::AudioClip> signVoice;
  engine::Camera* photoCamera = nullptr;
  engine::GameObject* policeContainer = nullptr;
  PoliceChallanTrigger* police = nullptr;
  engine::Animator* officerAnimator = nullptr;
  engine::GameObject* barrier = nullptr;
  SpeedHolder* holder = nullptr;
};

}  // namespace game::test
