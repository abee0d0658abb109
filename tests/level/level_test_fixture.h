/*
 * Gives a test its own engine, scratch directory and scene, and moves simulated time by hand.
 * SetUp makes the engine, BuildLevel fills it with objects and stores pointers to them in the
 * fixture, and the first frame after that starts the level. A boarding run then goes through
 * ArriveAtPickUp, BoardEveryone and CloseDoorAndDriveOff in that order, since each waits for a
 * state the next one needs. The raw pointers own nothing and must not be used once TearDown has
 * dropped the engine.
 */
#pragma once

// A tiny level built in code: a bus (box collider, rigid body, car controller,
// stop logic, seats, door, door camera, two walking paths), a pick-up zone at
// z = 40, an optional fuel zone at z = 80 and a drop-off zone at z = 120 on a
// road along +Z, passengers built from a template, the HUD, the cameras and a
// bare sound service. Frames are 1/60 s of simulated time.

#include "level/passenger_dectector.h"
#include "level/t_bus_manager.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_fuel_station.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_passenger.h"
#include "level/t_pick_passengers_point.h"
#include "level/t_ui_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/virtual_camera.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/path_walk_animator.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/analytics_service.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::test {

// What a test may vary before building. The defaults give City level 0 with four passengers and
// six seats, so two seats stay free.
struct LevelSetup {
  int passengers = 4;
  int seats = 6;
  bool fuelStation = false;
  bool intro = false;
  float introSceneTime = 3.f;
  float walkSpeed = 8.f;  // m/s, so boarding takes a second or two
  // The scene's own mode and level, used when `testing`.
  bool testing = true;
  // These also pick the level object that is built in full, even when testing is false; a test
  // that plays a saved run sets them to the level it expects.
  int mode = TGameManager::kCityMode;
  int level = 0;
};

// The members are protected and not private because a TEST_F body is a class derived from this
// one.
class LevelTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  // Zone boxes are 16 m long, so they reach 8 m either side of these points: 32 to 48, 72 to 88
  // and 112 to 128. The gaps keep a 10 m bus parked at one centre out of the next zone.
  static constexpr float kPickZ = 40.f;
  static constexpr float kFuelZ = 80.f;
  static constexpr float kDropZ = 120.f;
  // The three fuel sounds have fixed lengths, 1 + 4 + 1 = 6 s in all, so a test can reckon when
  // one gives way to the next.
  static constexpr float kFuelStartLength = 1.f;
  static constexpr float kFuelFillingLength = 4.f;
  static constexpr float kFuelEndingLength = 1.f;

  void SetUp() override {
    // mkdtemp writes the directory's real name over the six X's, so it needs a buffer it may
    // change, here the string's own.
    std::string pattern = ::testing::TempDir() + "busgame_level_XXXXXX";
    // A failed ASSERT returns from SetUp at once, before an engine exists.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine = std::make_unique<engine::Engine>(7);
    engine->log.echo = false;
    // The pointer is to a subsystem held by the engine, so it is good for as long as that engine
    // is.
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dir, dir, "", false, "level-test"});
    services->network().SetOverride(true);
    // Media, physics and UI events are installed here, ahead of the scene objects that BuildLevel
    // creates.
    engine::MediaContext::Install(*engine);
    engine->AddSubsystem<engine::PhysicsWorld>();
    engine::EventSystem::Install(*engine);
  }

  void TearDown() override {
    // The engine goes first, so that nothing in it still uses the directory when that is removed.
    engine.reset();
    // With an error code remove_all reports a failure instead of throwing, so a leftover file does
    // not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // ---- time -------------------------------------------------------------------------

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  // Rounds up to whole frames: 0.01 s is 0.6 of a frame and steps one. The small subtraction
  // absorbs floating-point error, so 1.1 s, which may divide to a hair over 66, steps 66 frames
  // and not 67.
  void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kFrame - 1e-9))); }
  // Steps until the condition holds, at most `limit` seconds; false if it never did.
  template <class F>
  bool RunUntil(F condition, double limit = 30.0) {
    // The condition is tested before a step, so one that already holds costs no time. A limit of 5
    // s allows about 300 steps.
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (condition()) return true;
      engine->Step(kFrame);
    }
    // The last step may have made the condition true, so it is asked once more.
    return condition();
  }

  // ---- logs and events ----------------------------------------------------------------

  bool Logged(engine::LogLevel level, std::string_view text) {
    // TakeLines empties the engine's log. Keeping the lines in the fixture lets a second call look
    // for another text among lines that an earlier call has already taken.
    for (engine::LogLine& line : engine->log.TakeLines()) lines.push_back(std::move(line));
    for (const engine::LogLine& line : lines)
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Hands over the events and empties the service's list, so a second call returns just those
  // logged since the first.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& e : services->analytics().TakeEvents()) names.push_back(e.name);
    return names;
  }

  // ---- building -------------------------------------------------------------------------

  // The whole level; call Frames(1) to start it.
  void BuildLevel(const LevelSetup& setup = {}) {
    // The parameter hides the member of the same name. The builders read the member, so it has to
    // be set before they run.
    this->setup = setup;
    // Lives until BuildLevel returns and so spans the builders. It must stay a named variable, as
    // an unnamed temporary would be destroyed on this very line.
    engine::BuildBatch batch;
    BuildSound();
    BuildHud();
    BuildCameras();
    BuildBus();
    // Comes last because the game manager is handed the cameras, the bus and the meshes made
    // above.
    BuildGameManager();
  }

  void BuildSound() {
    auto* object = engine::GameObject::Create("SoundManager");
    sound = object->AddComponent<SoundManager>();
    mixer = engine::AudioMixer::Create("MainMixer");
    sound->MainMixer = mixer;
    sound->environment = mixer->AddGroup("environment");
    // The parameter starts at 0 dB, so a level set by the start code shows as a change: a saved
    // volume of 0.5 reads back as about -6 dB.
    mixer->ExposeParameter(SoundManager::kEnvironmentParameter, 0.f, sound->environment);
    // Makes a child object with its own source. playOnAwake is off, so a source that is heard was
    // started by game code.
    auto source = [&](const char* name) {
      auto* s = engine::GameObject::Create(name, object)->AddComponent<engine::AudioSource>();
      s->playOnAwake = false;
      return s;
    };
    sound->bgm = source("bgm");
    sound->sfx_Source = source("sfx_Source");
    sound->UI_Source = source("UI_Source");
    sound->voice_Source = source("voice_Source");
    sound->bus_Source = source("bus_Source");
    // One 3 s clip per enum value, in enum order, with the index as its id. The clip carries the
    // enum's name, which is what PlayingClip returns to a test.
    for (int i = 0; i < SoundManager::kClipCount; ++i) {
      SfxClip entry;
      entry.ClipName = std::string(SoundManager::ClipName(i));
      entry.Clip = static_cast<SoundManager::Clip>(i);
      entry.id = i;
      entry.audioclip = engine::AudioClip::Create(entry.ClipName, 3.f);
      sound->sfxclips.push_back(entry);
    }
    sound->musicClip.push_back(engine::AudioClip::Create("track0", 120.f));
  }

  void BuildHud() {
    auto* object = engine::GameObject::Create("HUD");
    hud = object->AddComponent<TUiManager>();
    // Widgets made with active set to false are those the level has to show itself; a test that
    // finds one active knows that game code switched it on.
    auto child = [&](const char* name, bool active = true) {
      auto* o = engine::GameObject::Create(name, object);
      o->SetActive(active);
      return o;
    };
    engine::GameObject* controls = child("rccCanvas");
    controls->AddComponent<engine::CanvasGroup>();
    hud->rccCanvas = controls;
    hud->startKillBtn = child("startKillBtn", false);
    engine::GameObject* board = child("storyBoard");
    // The animator is kept in the fixture as well, because its current state name is how tests see
    // whether the story board came or went.
    storyBoardAnimator = board->AddComponent<engine::Animator>();
    hud->storyBoard = board->AddComponent<StoryBoard>();
    hud->storyBoard->StoryBoardAnimator = storyBoardAnimator;
    engine::GameObject* fade = child("UIfader");
    hud->UIfader = fade->AddComponent<UIFader>();
    hud->UIfader->img = fade->AddComponent<engine::Image>();
    hud->topDownCamIamge = child("topDownCamIamge", false);
    hud->hintsmall = child("hintsmall", false);
    hud->hintSmallTxt = hud->hintsmall->AddComponent<engine::Text>();
    hud->doorOpenBtn = child("doorOpenBtn", false)->AddComponent<engine::Button>();
    hud->doorCloseBtn = child("doorCloseBtn", false)->AddComponent<engine::Button>();
    hud->fuelImageCOntainer = child("fuelImageCOntainer", false);
    // The filler image sits on the container itself, so showing the container shows the gauge too,
    // which starts empty.
    hud->FuelFiller = hud->fuelImageCOntainer->AddComponent<engine::Image>();
    hud->FuelFiller->SetFillAmount(0.f);
  }

  void BuildCameras() {
    // The driving camera is the one left active. The static, cinematic and top-down ones start
    // inactive, so a switch between them can be read from their active flags.
    rccCam = engine::GameObject::Create("rccCam");
    rccCam->AddComponent<engine::Camera>();
    vehicleCamera = rccCam->AddComponent<engine::VehicleCamera>();
    staticCam = engine::GameObject::Create("staticCam");
    staticCam->SetActive(false);
    cineCam = engine::GameObject::Create("cineCam");
    cineCam->AddComponent<engine::Camera>();
    cineCam->SetActive(false);
    topDownCam = engine::GameObject::Create("topDownCam");
    topDownCam->AddComponent<engine::Camera>();
    topDownCam->SetActive(false);
  }

  void BuildBus() {
    bus = engine::GameObject::Create("Bus");
    bus->tag = "Player";
    // The bus stays inactive while its parts are added; the level start is expected to switch it
    // on.
    bus->SetActive(false);
    busCollider = bus->AddComponent<engine::BoxCollider>();
    busCollider->size = {2.5f, 3.f, 10.f};
    busBody = bus->AddComponent<engine::Rigidbody>();
    busBody->drag = 0.01f;
    vehicle = bus->AddComponent<engine::CarController>();
    busManager = bus->AddComponent<TBusManager>();
    busManager->buscolider = busCollider;

    // The points are local to the bus, so the boarding paths move and turn with it wherever it is
    // parked.
    auto path = [&](const char* name, std::vector<glm::vec3> points) {
      auto* p = engine::GameObject::Create(name, bus)->AddComponent<engine::WaypointPath>();
      p->localPoints = std::move(points);
      return p;
    };
    // Both paths start 6 m to the side and end at x = 1.4. The collider is 2.5 m wide and ends at
    // 1.25, so a walker's last point lies 0.15 m outside it.
    busManager->pathEnterBusLong = path("pathEnterBusLong", {{6.f, 0.f, 2.f}, {3.f, 0.f, 2.f}, {1.4f, 0.f, 2.f}});
    busManager->pathEnterBusShort = path("pathEnterBusShort", {{6.f, 0.f, -2.f}, {1.4f, 0.f, -2.f}});

    for (int i = 0; i < setup.seats; ++i) {
      auto* seat = engine::GameObject::Create("Seat " + std::to_string(i), bus);
      // Seats stand in a row 1 m apart from z = -4, so with six seats the last is at z = 1. The
      // collider ends at z = 5, which leaves room for ten.
      seat->transform().localPosition = {0.f, 1.f, -4.f + static_cast<float>(i)};
      busManager->seats.push_back(BusSeat{seat, false});
    }
    auto* door = engine::GameObject::Create("Door", bus);
    busManager->doorAnimator = door->AddComponent<engine::Animator>();
    // Door and body have separate renderers because the chosen paint has to reach both.
    doorMesh = door->AddComponent<engine::MeshRenderer>();
    busMesh = engine::GameObject::Create("Body", bus)->AddComponent<engine::MeshRenderer>();
    busManager->addCoinParticle = engine::GameObject::Create("addCoinParticle", bus)->AddComponent<engine::ParticleSystem>();
    busManager->addCoinParticle->main.playOnAwake = false;

    auto* gate = engine::GameObject::Create("gateCamBlend", bus);
    gate->SetActive(false);
    busManager->gateCamBlend = gate->AddComponent<engine::BlendListCamera>();
    // The first view stays at the gate's own origin, and the second is moved out to the side and
    // up. Their parent is inactive, so neither view is in play yet.
    engine::GameObject::Create("FromDriving", gate)->AddComponent<engine::VirtualCamera>();
    auto* doorView = engine::GameObject::Create("DoorView", gate);
    doorView->AddComponent<engine::VirtualCamera>();
    doorView->transform().localPosition = {4.f, 2.f, 3.f};

    // Both effects start inactive, so the one a weather flag asks for has to be switched on by
    // game code.
    busManager->Rain = engine::GameObject::Create("Rain", bus);
    busManager->Rain->SetActive(false);
    busManager->snow = engine::GameObject::Create("snow", bus);
    busManager->snow->SetActive(false);
  }

  void BuildGameManager() {
    auto* object = engine::GameObject::Create("TGameManager");
    gm = object->AddComponent<TGameManager>();
    gm->testing = setup.testing;
    gm->currentMode = setup.mode;
    gm->currentLevel = setup.level;
    gm->rccCam = rccCam;
    gm->rcc_Camera = vehicleCamera;
    gm->staticCam = staticCam;
    gm->cineCam = cineCam;
    // This field takes the Camera component, while the other camera fields take the object.
    gm->topDownCam = topDownCam->GetComponent<engine::Camera>();
    gm->coinsCollectVfx = engine::GameObject::Create("coinsCollectVfx", object)->AddComponent<engine::ParticleSystem>();
    gm->coinsCollectVfx->main.playOnAwake = false;
    gm->busses = {bus};
    gm->busMesh = busMesh;
    gm->doorMesh = doorMesh;
    // Paints differ in red alone: 0, 0.3 and 0.6 for buses 0, 1 and 2. A wrong index therefore
    // gives a wrong colour, and an index of 3 or more has no paint.
    for (int i = 0; i < 3; ++i) {
      auto paint = std::make_shared<engine::Material>("Paint" + std::to_string(i));
      paint->color = {0.3f * static_cast<float>(i), 0.5f, 1.f, 1.f};
      gm->busMat.push_back(paint);
    }
    crowdLoop = engine::GameObject::Create("CrowdwalkingLoop", object)->AddComponent<engine::AudioSource>();
    crowdLoop->playOnAwake = false;
    crowdLoop->loop = true;
    crowdLoop->SetClip(engine::AudioClip::Create("crowd", 2.f));
    gm->CrowdwalkingLoop = crowdLoop;
    // The template is a function that builds a new walker at each call. It captures the fixture,
    // so the walker gets the speed in setup at that moment.
    gm->passengerPrefebs.push_back(PassengerTemplate{"Walker", [this] { return BuildPassenger(); }});

    // Two City and three OffRoad level objects; the one the run selects is
    // built in full, the others are empty.
    for (int i = 0; i < 2; ++i) gm->CityLevels.emplace_back(BuildLevelObject(TGameManager::kCityMode, i));
    // The setup must name City level 0 or 1, or OffRoad level 0 to 2. With another number nothing
    // is built in full, and the level pointer is not set.
    for (int i = 0; i < 3; ++i) gm->levels.emplace_back(BuildLevelObject(TGameManager::kOffRoadMode, i));
  }

  TLevelManager* BuildLevelObject(int mode, int index) {
    const std::string name = std::string(mode == TGameManager::kCityMode ? "CityLevel " : "OffRoadLevel ") +
                             std::to_string(index);
    auto* object = engine::GameObject::Create(name);
    // Levels start inactive; the start code has to switch on the one that is played.
    object->SetActive(false);
    auto* lm = object->AddComponent<TLevelManager>();
    lm->levelReward = 100;
    auto* start = engine::GameObject::Create("startPos", object);
    start->transform().SetPosition({0.f, 0.f, 0.f});
    lm->startPos = start;
    // Other levels stop here with just a reward and a start position. This also keeps them from
    // overwriting the fixture's pointers to the played level's parts.
    if (mode != setup.mode || index != setup.level) return lm;
    level = lm;

    // Without an intro startBlendList stays unset, which is the case of a level that shows the
    // engine button at once.
    if (setup.intro) {
      auto* intro = engine::GameObject::Create("startBlendList", object);
      intro->SetActive(false);
      lm->startBlendList = intro->AddComponent<engine::BlendListCamera>();
      engine::GameObject::Create("IntroView", intro)->AddComponent<engine::VirtualCamera>();
      lm->introSceneTime = setup.introSceneTime;
    }

    // Unlike the drop-off and fuel zones, this one is active from the start, as it is the first
    // stop of the run.
    pickZone = Zone("PickZone", TBusManager::kPickTag, {0.f, 0.f, kPickZ}, object);
    auto* stop = engine::GameObject::Create("busstop", object);
    pickPoint = stop->AddComponent<TPickPassengersPoint>();
    for (int i = 0; i < setup.passengers; ++i) {
      auto* spot = engine::GameObject::Create("Wait " + std::to_string(i), stop);
      // Four passengers wait at z = 34, 36.5, 39 and 41.5. At x = 7 they stand clear of the zone,
      // which reaches x = 4, and of the bus parked in it.
      spot->transform().SetPosition({7.f, 0.f, kPickZ - 6.f + 2.5f * static_cast<float>(i)});
      pickPoint->p_Positions.emplace_back(spot);
    }
    lm->busstop = pickPoint;

    auto* drop = engine::GameObject::Create("dropPoint", object);
    dropPoint = drop->AddComponent<TDropPassengersPoint>();
    dropZone = Zone("DropZone", TBusManager::kDropTag, {0.f, 0.f, kDropZ}, drop);
    // The drop-off zone starts inactive, so driving through it has no effect until it is switched
    // on.
    dropZone->SetActive(false);
    dropPoint->dropPoint = dropZone;
    for (int i = 0; i < 2; ++i) {
      auto* way = engine::GameObject::Create("WayHome " + std::to_string(i), drop)->AddComponent<engine::WaypointPath>();
      // The parents stand at the origin, so these local points are world points too. Both ways
      // start at the same place beside the zone and part towards z = 120 and z = 130.
      way->localPoints = {{9.f, 0.f, kDropZ}, {20.f, 0.f, kDropZ + 10.f * static_cast<float>(i)}};
      dropPoint->p_Positions.emplace_back(way);
    }
    lm->dropPoint = dropPoint;

    // Built only on request; otherwise the level's fuelStation stays unset.
    if (setup.fuelStation) BuildFuelStation(*lm, *object);
    return lm;
  }

  void BuildFuelStation(TLevelManager& lm, engine::GameObject& parent) {
    auto* object = engine::GameObject::Create("fuelStation", &parent);
    station = object->AddComponent<TFuelStation>();
    fuelZone = Zone("FuelZone", TBusManager::kFuelTag, {0.f, 0.f, kFuelZ}, object);
    // Inactive like the drop-off zone, so a test can tell when the level opens the fuel stop.
    fuelZone->SetActive(false);
    station->fueltriggerObject = fuelZone;
    station->topCamPos = engine::GameObject::Create("topCamPos", object);
    station->topCamPos->transform().SetPosition({0.f, 30.f, kFuelZ});
    station->fuelstationBusPos = engine::GameObject::Create("fuelstationBusPos", object);
    // The filling place is 10 m beside the road and turned to face +X, so a bus moved there
    // differs from one left in the zone in both position and heading.
    station->fuelstationBusPos->transform().SetPosition({10.f, 0.f, kFuelZ + 5.f});
    station->fuelstationBusPos->transform().SetEulerAngles({0.f, 90.f, 0.f});
    auto* pump = engine::GameObject::Create("petrolPumpcam", object);
    pump->SetActive(false);
    station->petrolPumpcam = pump->AddComponent<engine::BlendListCamera>();
    engine::GameObject::Create("PumpView", pump)->AddComponent<engine::VirtualCamera>();
    station->fuelFillingScene = engine::GameObject::Create("fuelFillingScene", object);
    station->fuelFillingScene->SetActive(false);
    // The worker is a child of the inactive filling scene, so it appears and vanishes with it. Its
    // walk animator is disabled besides, and showing the scene does not enable it.
    auto* worker = engine::GameObject::Create("Worker", station->fuelFillingScene.get());
    worker->AddComponent<engine::Animator>();
    worker->AddComponent<engine::PathMover>();
    station->ma_worker = worker->AddComponent<engine::PathWalkAnimator>();
    station->ma_worker->SetEnabled(false);
    station->fuelStartsound = engine::AudioClip::Create("fuelStart", kFuelStartLength);
    station->FuelFillingSound = engine::AudioClip::Create("fuelFilling", kFuelFillingLength);
    station->FuelEndingSound = engine::AudioClip::Create("fuelEnding", kFuelEndingLength);
    station->FuelAudioSource = object->AddComponent<engine::AudioSource>();
    station->FuelAudioSource->playOnAwake = false;
    lm.fuelStation = station;
  }

  // Makes a trigger box, which reports a bus without blocking it. The tag is what tells the three
  // kinds of stop apart. The box is 8 m wide, 4 m to either side of the road's middle.
  static engine::GameObject* Zone(const char* name, const char* tag, const glm::vec3& at, engine::GameObject* parent) {
    auto* zone = engine::GameObject::Create(name, parent);
    zone->tag = tag;
    zone->transform().SetPosition(at);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {8.f, 6.f, 16.f};
    return zone;
  }

  // The passenger template: an inactive walker tagged "Civilian" with a
  // detector zone one step ahead of it.
  TPassenger* BuildPassenger() {
    // The counter is not reset by a new build, so names stay unique within a test.
    auto* object = engine::GameObject::Create("Passenger " + std::to_string(built++));
    object->SetActive(false);
    object->tag = "Civilian";
    object->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    object->AddComponent<engine::Rigidbody>();
    auto* animator = object->AddComponent<engine::Animator>();
    auto* mover = object->AddComponent<engine::PathMover>();
    mover->speed = setup.walkSpeed;
    // The mover and the walk animator start disabled, so a new walker stands still until game code
    // sends it off.
    mover->SetEnabled(false);
    auto* walk = object->AddComponent<engine::PathWalkAnimator>();
    walk->SetEnabled(false);
    auto* passenger = object->AddComponent<TPassenger>();
    passenger->p_Animator = animator;
    passenger->pathFollower = mover;
    passenger->moveAnimator = walk;
    auto* detector = engine::GameObject::Create("Detector", object);
    auto* zone = detector->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    // The detector reaches from 0.4 to 1.2 m ahead. The walker's own box ends at 0.3 m, so the 0.1
    // m gap keeps it from detecting itself.
    zone->center = {0.f, 0.f, 0.8f};
    zone->size = {0.6f, 1.8f, 0.8f};
    passenger->inteligence = detector->AddComponent<PassengerDectector>();
    return passenger;
  }

  // ---- driving (the bus is placed, as a player would park it) ----------------------------

  void PlaceBus(const glm::vec3& at, float yawDegrees = 0.f) {
    // Speed left over from before would carry the bus on from its new place, so it is cleared
    // along with the move.
    busBody->velocity = glm::vec3(0.f);
    bus->transform().SetPosition(at);
    bus->transform().SetEulerAngles({0.f, yawDegrees, 0.f});
  }

  // Parks in the pick-up zone and waits for the open-door button.
  void ArriveAtPickUp() {
    // The bus must already have been switched on by the first frame. A failed ASSERT here leaves
    // this helper only; the calling test goes on.
    PlaceBus({0.f, 0.f, kPickZ});
    ASSERT_TRUE(RunUntil([&] { return hud->doorOpenBtn->gameObject().activeSelf(); }, 5.0));
  }

  // Opens the door and waits until every passenger that can sit has sat.
  void BoardEveryone() {
    // Needs the open-door button's state, so ArriveAtPickUp comes first. The two waits have their
    // own limits and may take 40 s of simulated time together.
    hud->DoorOpenClick();
    ASSERT_TRUE(RunUntil([&] { return hud->doorCloseBtn->gameObject().activeSelf(); }, 20.0));
    ASSERT_TRUE(RunUntil([&] { return busManager->seatedPassengers == setup.passengers; }, 20.0));
  }

  // Closes the pick-up door and waits for the fade's opaque moment to hand the bus back.
  void CloseDoorAndDriveOff() {
    // Control of the bus coming back is the sign that the fade has passed its opaque moment, so a
    // test can place the bus again after this.
    hud->DoorCloseClick();
    ASSERT_TRUE(RunUntil([&] { return vehicle->canControl; }, 10.0));
  }

  std::vector<TPassenger*> Passengers() const {
    std::vector<TPassenger*> out;
    // The list keeps the manager's order and length, and an entry whose passenger is gone comes
    // out as null.
    for (const auto& p : gm->passengers) out.push_back(p.get());
    return out;
  }

  int Count(PassengerStatus status) const {
    int n = 0;
    // The comparison gives 0 or 1, which is added to the count. The test of p comes first, so an
    // empty entry counts as 0.
    for (const auto& p : gm->passengers) n += p && p->passengerStatus == status;
    return n;
  }

  std::string PlayingClip(const engine::Ref<engine::AudioSource>& source) const {
    // Gives the name of the clip set on the source, whether or not it is sounding. A dash stands
    // for no source or no clip, so a failed comparison still prints something.
    return source && source->clip() ? source->clip()->name() : std::string("-");
  }

  std::filesystem::path dir;
  // The member shares its name with the namespace. In engine::Engine the name before the colons is
  // still the namespace, as such a lookup ignores variables.
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  // Log lines already taken from the engine, kept for later calls of Logged.
  std::vector<engine::LogLine> lines;
  LevelSetup setup;
  int built = 0;

  SoundManager* sound = nullptr;
  std::shared_ptr<engine::AudioMixer> mixer;
  TUiManager* hud = nullptr;
  engine::Animator* storyBoardAnimator = nullptr;
  engine::GameObject* rccCam = nullptr;
  engine::VehicleCamera* vehicleCamera = nullptr;
  engine::GameObject* staticCam = nullptr;
  engine::GameObject* cineCam = nullptr;
  engine::GameObject* topDownCam = nullptr;
  engine::GameObject* bus = nullptr;
  engine::BoxCollider* busCollider = nullptr;
  engine::Rigidbody* busBody = nullptr;
  engine::CarController* vehicle = nullptr;
  TBusManager* busManager = nullptr;
  engine::MeshRenderer* busMesh = nullptr;
  engine::MeshRenderer* doorMesh = nullptr;
  engine::AudioSource* crowdLoop = nullptr;
  TGameManager* gm = nullptr;
  // The level built in full, which is the one the tests expect to be played.
  TLevelManager* level = nullptr;
  TPickPassengersPoint* pickPoint = nullptr;
  TDropPassengersPoint* dropPoint = nullptr;
  // This and fuelZone are set only when the setup asks for a fuel station, so tests without one
  // must not use them.
  TFuelStation* station = nullptr;
  engine::GameObject* pickZone = nullptr;
  engine::GameObject* dropZone = nullptr;
  engine::GameObject* fuelZone = nullptr;
};

}  // namespace game::test
