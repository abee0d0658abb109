/*
 * Loads real level scenes into a full engine and checks the road signs, speed cameras, checkpoint
 * rings and countdown placed in them. The fixture sets up services, media, physics and events,
 * then registers the scenes. Each test calls Load first, which picks the level through the saved
 * preferences, loads the scene, runs a few frames and fetches the game manager. From there the
 * tests look up objects by path under the level and use Run to let the game react.
 */
#include "scenes/level_road_rules_builder.h"

#include "level/checkpoint_manager.h"
#include "level/police_challan_trigger.h"
#include "level/sign_trigger_object.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/take_screenshot.h"
#include "level/timer.h"
#include "level/trafic_sign_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"
#include "platform/media/camera.h"
#include "platform/media/media_context.h"
#include "platform/media/render_texture.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/level_plan.h"
#include "scenes/level_scene_registry.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RoadRulesSceneTest : public ::testing::Test {
 protected:
  // The scenes are registered last, when the subsystems they are built on are in place.
  RoadRulesSceneTest() {
    e.log.echo = false;
    // mkdtemp overwrites the six X's at the end in place, so the string has to be writable and
    // holds the real folder name afterwards.
    std::string pattern = ::testing::TempDir() + "busgame_road_rules_XXXXXX";
    dir = ::mkdtemp(pattern.data()) ? pattern : ::testing::TempDir();
    // The folder is passed in so that what the services store stays out of the user's own files.
    // The network answer is forced to true, so the result doesn't depend on the machine's
    // connection.
    e.AddSubsystem<engine::PlatformServices>(engine::PlatformServices::Options{dir, dir, "", false, "road-rules-test"})
        .network()
        .SetOverride(true);
    engine::MediaContext::Install(e);
    e.AddSubsystem<engine::PhysicsWorld>();
    engine::EventSystem::Install(e);
    scenes::RegisterLevelScenes(e);
  }
  // Returns void because the ASSERT macros need it. LoadScene is told only the scene's name, so
  // the level number reaches the game through the preferences, which have to be written before the
  // load.
  void Load(int mode, int level) {
    engine::PlayerPrefs::SetInt("SelectedMode", mode);
    engine::PlayerPrefs::SetInt("SelectedLevel", level);
    ASSERT_TRUE(e.scenes.LoadScene(mode == 0 ? "CitySunny" : "OffRoadSunny"));
    // Carries out the requested load now; the frames after it give the new objects time to start
    // before the manager is looked up.
    e.scenes.ProcessLoads();
    Run(0.1);
    manager = engine::FindObjectOfType<game::TGameManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->levelManager);
  }
  void Run(double seconds) {
    // The cast drops any part of a frame: Run(0.1) makes 6 steps, and a time shorter than one
    // frame makes none.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) e.Step(kFrame);
  }
  // Usable only after Load has succeeded, since it goes through manager without a check.
  engine::GameObject& Level() { return manager->levelManager->gameObject(); }

  ~RoadRulesSceneTest() override {
    // The engine is torn down before its folder is removed, so nothing is still using the files.
    // From here on, e and manager refer to destroyed objects.
    owned.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Held by pointer so the destructor can end the engine early. It has to be declared before e,
  // because members are initialised in order of declaration and e binds to what it points at.
  std::unique_ptr<engine::Engine> owned = std::make_unique<engine::Engine>();
  engine::Engine& e = *owned;
  std::string dir;
  // Owned by the loaded scene, not by the fixture, and null until Load finds it.
  game::TGameManager* manager = nullptr;
};

TEST_F(RoadRulesSceneTest, SignZonesFaceTheWayTheBusDrivesAndShowTheirSign) {
  Load(0, 0);
  auto* signs = game::TraficSignManager::Instance.get();
  ASSERT_NE(signs, nullptr);
  EXPECT_EQ(signs->signImage.size(), static_cast<std::size_t>(game::kTrafficSignCount));
  // Each entry's sign number has to equal its position, so a sign can be looked up by index. Clip
  // names follow from the sprite: a sprite named X goes with the voice voice_X.
  for (std::size_t i = 0; i < signs->signImage.size(); ++i) {
    const game::TraficSignManager::Sign& sign = signs->signImage[i];
    EXPECT_EQ(static_cast<std::size_t>(sign.traficSign), i) << "the table is in sign order";
    ASSERT_TRUE(sign.voice) << sign.signSprite << " has a voice line";
    EXPECT_EQ(sign.voice->name(), "voice_" + sign.signSprite);
  }
  ASSERT_TRUE(signs->SignImageContainer);
  EXPECT_FALSE(signs->SignImageContainer->activeSelf());

  engine::GameObject* right = Level().Find("RoadRules/Sign 0");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->tag, "Sign");
  EXPECT_EQ(right->GetComponent<game::SignTriggerObject>()->traficsign, game::TrafficSign::Right);
  // The dot product of two unit vectors is the cosine of the angle between them, so above 0.99
  // means within about 8 degrees. This zone faces along +Z, and the next one, after the right
  // turn, along +X.
  EXPECT_GT(glm::dot(right->transform().forward(), glm::vec3(0.f, 0.f, 1.f)), 0.99f);
  engine::GameObject* destination = Level().Find("RoadRules/Sign 1");
  ASSERT_NE(destination, nullptr);
  EXPECT_GT(glm::dot(destination->transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 0.99f);
  engine::GameObject* post = Level().Find("RoadRules/SignPost 0");
  ASSERT_NE(post, nullptr) << "a post the driver can see";
  EXPECT_GT(post->transform().position().x, 5.f) << "on the kerb of the driving side";

  // The bus driving up the road passes the first sign.
  engine::GameObject& bus = *manager->bus;
  // Without speed the bus stays where it is put instead of rolling out of the zone during the
  // frames that follow.
  bus.GetComponent<engine::Rigidbody>()->velocity = glm::vec3(0.f);
  // Taking the zone's own height away leaves x and z as they are and puts the bus at y = 0, on the
  // ground under the zone's centre.
  bus.transform().SetPosition(right->transform().position() - glm::vec3(0.f, right->transform().position().y, 0.f));
  Run(0.1);
  EXPECT_TRUE(signs->SignImageContainer->activeSelf());
  EXPECT_EQ(signs->msgText->text, "Turn right ahead");
  // The zone switches itself off once used. The post is a separate object, so it stays up.
  EXPECT_FALSE(right->activeSelf());
  EXPECT_TRUE(post->activeInHierarchy()) << "the post stays when its zone is used up";
}

TEST_F(RoadRulesSceneTest, ASpeedCameraArmsItsOwnPoliceStop) {
  Load(0, 1);
  engine::GameObject* zone = Level().Find("RoadRules/SpeedCamera 0");
  ASSERT_NE(zone, nullptr);
  auto* camera = zone->GetComponent<game::TakeScreenshot>();
  ASSERT_NE(camera, nullptr);
  // The speed camera takes its picture with the manager's camera instead of having one of its own.
  EXPECT_EQ(camera->screenshotCamera.get(), manager->ChallanCamera.get());
  ASSERT_TRUE(camera->campos);
  ASSERT_TRUE(camera->policeContainer);
  EXPECT_FALSE(camera->policeContainer->activeSelf()) << "inactive until armed";
  // The container is still switched off at this point; passing true makes the search include
  // inactive objects.
  auto* stop = camera->policeContainer->GetComponentInChildren<game::PoliceChallanTrigger>(true);
  ASSERT_NE(stop, nullptr);
  ASSERT_TRUE(stop->p_animator);
  ASSERT_TRUE(stop->cMListBlend);
  EXPECT_GE(stop->cMListBlend->gameObject().childCount(), 2u) << "the shot from the driving view and the officer";
  EXPECT_NE(camera->policeContainer->Find("Barrier"), nullptr);

  const std::shared_ptr<engine::RenderTexture>& target = manager->ChallanCamera->targetTexture;
  ASSERT_TRUE(target);
  // The picture has to have the size of the screen, so the expected values come from the media
  // context and not from fixed numbers.
  EXPECT_EQ(target->width(), engine::MediaContext::Current().screenWidth);
  EXPECT_EQ(target->height(), engine::MediaContext::Current().screenHeight);

  auto* plan = Level().GetComponent<scenes::LevelPlan>();
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(plan->speedCameras.size(), 1u);
  // The plan stores cameras as distances along the road, not as points. One metre of slack allows
  // for rounding in that measurement.
  EXPECT_NEAR(plan->speedCameras[0], 330.f, 1.f);
}

TEST_F(RoadRulesSceneTest, TheOffRoadLevelShowsOneRingAndCountsDown) {
  Load(1, 0);
  auto* rings = Level().GetComponentInChildren<game::Checkpoint_Manager>(true);
  ASSERT_NE(rings, nullptr);
  EXPECT_EQ(rings->CkChildNo, 4);
  // Counts the rings by adding up the flags, so showing none or several at once fails, not only
  // showing the wrong one.
  int shown = 0;
  for (const auto& ring : rings->CkPointChilds) shown += ring->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(rings->CkPointChilds.front()->activeSelf());
  EXPECT_EQ(rings->CkPointChilds.front()->tag, "CheckPoint");

  auto* timer = Level().GetComponentInChildren<game::Timer>(true);
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(timer->TimeText);
  EXPECT_LT(timer->totalTimeSec, 180.f);
  // The six frames run by Load have already used up about 0.1 s of the 180, leaving about 179.9.
  // The text rounds down to whole seconds, hence 2:59 and not 3:00.
  EXPECT_EQ(timer->TimeText->text, "2:59");
  // The top 100 canvas units of the 1080 are the top banners'.
  const auto* box = timer->TimeText->gameObject().GetComponent<engine::RectTransform>();
  // Y grows upwards on the canvas, so the top edge of the text may reach 980 at most.
  ASSERT_NE(box, nullptr);
  EXPECT_LE(box->WorldRect().max.y, 1080.f - 100.f) << "the countdown sits below the top banners";
}

}  // namespace
