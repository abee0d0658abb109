// The same level played twice by the autoplay bot, at the fixed frame step and
// seed, drives the bus the same way: its position, heading, velocity, speed
// and gear hash to the same value on every frame of both runs, through the
// pick-up stop, the corner and on towards the drop-off.

#include "app/autoplay_bot.h"
#include "level/t_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"
#include "scenes/level_scene_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 60 * 75;  // past the pick-up stop and the first corner

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The bus state hashed on every frame of a bot's run of the level, and how
// far the bus got from where it started.
std::vector<std::uint64_t> PlayLevel(const std::string& scene, int mode, int index, float& travelled) {
  engine::Engine e(1);
  e.log.echo = false;
  engine::MediaContext::Install(e);
  e.AddSubsystem<engine::PhysicsWorld>();
  engine::EventSystem::Install(e);
  scenes::RegisterLevelScenes(e);
  std::vector<std::uint64_t> states;
  if (!e.scenes.LoadScene(scene)) return states;
  e.scenes.ProcessLoads();
  auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
  if (!manager) return states;
  manager->testing = true;
  manager->currentMode = mode;
  manager->currentLevel = index;
  e.Step(kFrame);
  engine::CarController* car = engine::CarController::ActivePlayerVehicle();
  if (!car) return states;
  auto* bot = car->gameObject().AddComponent<app::AutoplayBot>();
  car->SetDriver(bot);
  const glm::vec3 start = car->transform().position();
  for (int frame = 0; frame < kFrames; ++frame) {
    e.Step(kFrame);
    const engine::Transform& t = car->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const glm::vec3 v = car->rigidbody() ? car->rigidbody()->velocity : glm::vec3(0.f);
    const float speed = car->signedSpeed();
    const int gear = static_cast<int>(car->currentGear());
    std::uint64_t h = 14695981039346656037ull;
    h = Mix(h, &p, sizeof p);
    h = Mix(h, &q, sizeof q);
    h = Mix(h, &v, sizeof v);
    h = Mix(h, &speed, sizeof speed);
    h = Mix(h, &gear, sizeof gear);
    states.push_back(h);
  }
  travelled = glm::distance(car->transform().position(), start);
  return states;
}

TEST(LevelDeterminism, TwoRunsOfALevelMatchFrameByFrame) {
  struct Level {
    const char* scene;
    int mode;
    int index;
  };
  for (const Level level : {Level{"CitySunny", 0, 0}, Level{"OffRoadNight", 1, 3}}) {
    float travelled = 0.f;
    const std::vector<std::uint64_t> first = PlayLevel(level.scene, level.mode, level.index, travelled);
    EXPECT_GT(travelled, 150.f) << level.scene << ": the bus got somewhere";
    const std::vector<std::uint64_t> second = PlayLevel(level.scene, level.mode, level.index, travelled);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames)) << level.scene << ": the level did not start";
    ASSERT_EQ(second.size(), first.size()) << level.scene;
    for (std::size_t frame = 0; frame < first.size(); ++frame)
      ASSERT_EQ(first[frame], second[frame]) << level.scene << ": the runs part at frame " << frame;
  }
}

}  // namespace
