// What each weather and each level's cinematics put into a level scene.

#include "scenes/level_scene_builder.h"

#include "level/cinematic_blend_trigger.h"
#include "level/cart_manager.h"
#include "level/cinematic_blend_trigger_custom.h"
#include "level/hand_ik_control.h"
#include "level/lightning_flashes.h"
#include "level/play_animation.h"
#include "level/rain_manager.h"
#include "level/rotate_tyres.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/render_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/level_scene_registry.h"

#include "level_scene_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using level_scene_test::kFrame;
using LevelWeatherTest = level_scene_test::LevelSceneFixture;

// Each effect is compared with its column in the table, so one that turns up in the wrong weather
// fails just like one that is missing.
TEST_F(LevelWeatherTest, EachWeatherHoldsItsEffects) {
  struct Case {
    const char* weather;
    bool busLights, rainCycle, lightning, clouds;
  };
  // The columns follow the order of the fields. Thunder shares the bus lights with Night, and
  // Night alone has no clouds.
  const Case cases[] = {{"Sunny", false, false, false, true},  {"Night", true, false, false, false},
                        {"Thunder", true, false, true, true},  {"Rainy", false, true, false, true},
                        {"Cloudy", false, false, false, true}, {"Snow", false, false, false, true}};
  for (const Case& c : cases) {
    Load(std::string("City") + c.weather);
    EXPECT_EQ(Find("Bus/Headlights") != nullptr, c.busLights) << c.weather;
    EXPECT_EQ(Find("Bus/TailLights") != nullptr, c.busLights) << c.weather;
    EXPECT_EQ(Find("Bus/RainCycle") != nullptr, c.rainCycle) << c.weather;
    // The rain object on the bus and its rain cycle share one column, so they must come and go
    // together.
    EXPECT_EQ(Find("Bus/Rain/rain_medium") != nullptr, c.rainCycle) << c.weather;
    EXPECT_EQ(Find("Lightning") != nullptr, c.lightning) << c.weather;
    EXPECT_EQ(Find("Clouds") != nullptr, c.clouds) << c.weather;
    // Green alone is enough to tell snow, which is nearly white, from the other grounds: those
    // must stay at 0.85 or below.
    const float ground = Find("Environment/Ground")->GetComponent<engine::MeshRenderer>()->material(0).color.g;
    // The name is wrapped in a string so that the text is compared and not the pointers.
    EXPECT_EQ(ground > 0.85f, std::string(c.weather) == "Snow") << c.weather << ": snow lies on the ground";
  }
}

TEST_F(LevelWeatherTest, NightLightsShineForwardAndRedBehind) {
  Load("CityNight");
  engine::GameObject* head = Find("Bus/Headlights/Left");
  engine::GameObject* tail = Find("Bus/TailLights/Left");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(head->GetComponent<engine::Light>()->type, engine::LightType::Spot);
  // Forward is positive z in the bus's own space, so headlights need a positive and tail lights a
  // negative z.
  EXPECT_GT(head->transform().localPosition.z, 0.f);
  EXPECT_LT(tail->transform().localPosition.z, 0.f);
  EXPECT_GT(tail->GetComponent<engine::Light>()->color.r, 0.9f);
}

// A strike lights the sky and the ambient light, and both calm down again.
TEST_F(LevelWeatherTest, ThunderFlashesTheSkyAndComesBackToItsCalmLight) {
  Load("OffRoadThunder");
  auto* lightning = Find("Lightning")->GetComponent<game::LightningFlashes>();
  ASSERT_NE(lightning, nullptr);
  // Both values are copies taken after Load, which has already run some frames, so they hold the
  // light as it is before the awaited strike.
  const glm::vec4 calm = engine::RenderSettings::Current().ambientLight;
  const glm::vec4 calmSky = engine::RenderSettings::Current().skyColor;
  bool flashed = false;
  // Waits up to 20 seconds, about 1200 frames, and stops at the first strike, so the checks inside
  // run on the very frame where the flash is first seen.
  for (int i = 0; i < static_cast<int>(20.0 / kFrame) && !flashed; ++i) {
    e.Step(kFrame);
    if (lightning->flashing()) {
      flashed = true;
      EXPECT_GT(lightning->flash->intensity, 1.f);
      EXPECT_GT(engine::RenderSettings::Current().ambientLight.r, calm.r + 0.2f);
      EXPECT_GT(engine::RenderSettings::Current().skyColor.b, calmSky.b);
    }
  }
  // Without a strike the checks below would pass on a sky that never changed, so the test ends
  // here if none came.
  ASSERT_TRUE(flashed) << "a strike within the longest pause";
  // One second must outlast the flash and yet end before another strike begins.
  Run(1.0);
  EXPECT_FALSE(lightning->flashing());
  EXPECT_FLOAT_EQ(lightning->flash->intensity, 0.f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().ambientLight.r, calm.r);
  // The colour is compared exactly, so a fade that ends only near the calm value fails.
  EXPECT_EQ(engine::RenderSettings::Current().skyColor, calmSky);
  EXPECT_GE(lightning->strikes(), 1);
}

TEST_F(LevelWeatherTest, LevelsHoldTheirCinematics) {
  // A scene holds the levels of both modes, so the city scene also serves to check the off-road
  // ones, which stand under "levels". Find is asked for inactive objects too, as most levels are
  // not in play.
  Load("CityRainy");
  auto* cut = Find("Levels/CityLevels 2/Cinematics/CutScene 0/Zone");
  ASSERT_NE(cut, nullptr);
  EXPECT_NE(cut->GetComponent<game::CinematicBlendTrigger>(), nullptr);
  EXPECT_NE(Find("Levels/CityLevels 2/Cinematics/CutScene 0/cMListBlend"), nullptr);
  // Rain handling in rainy weather only; the tunnel itself always stands.
  EXPECT_NE(Find("Levels/levels 1/Cinematics/Tunnel 0/RainStop"), nullptr);
  EXPECT_NE(Find("Levels/levels 1/Cinematics/RainZone 1"), nullptr);
  auto* crossing = Find("Levels/levels 2/Cinematics/Crossing/CutScene Crossing/Zone");
  ASSERT_NE(crossing, nullptr);
  EXPECT_TRUE(crossing->GetComponent<game::CinematicBlendTriggerCustom>()->stopBus);
  engine::GameObject* train = Find("Levels/levels 2/Cinematics/Crossing/Train");
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->tag, "AI");
  // Find still returns the train although it is switched off, which lets its parts be checked
  // before it runs.
  EXPECT_FALSE(train->activeSelf()) << "the train waits for the bus";
  ASSERT_NE(train->GetComponent<game::RotateTyres>(), nullptr);
  EXPECT_EQ(train->GetComponent<game::RotateTyres>()->Tyres.size(), 12u);
  EXPECT_NE(train->GetComponent<game::CartManager>(), nullptr);
  EXPECT_NE(Find("Levels/levels 2/Cinematics/Crossing/Flagman")->GetComponent<game::HandIkControl>(), nullptr);
  EXPECT_NE(Find("Levels/levels 0/Cinematics/Animals/Gorilla 2")->GetComponent<game::PlayAnimation>(), nullptr);

  Load("OffRoadSunny");
  // The roof shows that the tunnel itself is there, so the missing RainStop below comes from the
  // dry weather and not from a wrong path.
  EXPECT_NE(Find("Levels/levels 1/Cinematics/Tunnel 0/Roof"), nullptr);
  EXPECT_EQ(Find("Levels/levels 1/Cinematics/Tunnel 0/RainStop"), nullptr);
  EXPECT_EQ(Find("Levels/levels 1/Cinematics/RainZone 0"), nullptr);
}

}  // namespace
