// The menus' small components: the pulsing, bobbing and spinning graphic,
// the panel sound, the self-switching object and the showroom door.

#include "menus/bus_color_manager.h"
#include "menus/custom_t_raffic.h"
#include "menus/panel_events.h"
#include "menus/scale_animation.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/media/animator.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_context.h"
#include "platform/ui/rect_transform.h"
#include "state/sound_manager.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs the components on a bare engine with media installed and no menu scene, so each test builds
// just the objects it needs and steps time by hand.
class MainMenuComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log.echo = false;
    // Done before any test adds an audio source or animator.
    engine::MediaContext::Install(engine);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  // The framework builds a new fixture for each test, so objects and time scale do not carry over.
  // The member shares its name with the namespace, but a name before :: is looked up only among
  // namespaces and types, so engine::GameObject still works.
  engine::Engine engine;
};

TEST_F(MainMenuComponentsTest, TheGraphicSpinsAtItsSpeedInUnscaledTimeEvenWhilePaused) {
  auto* o = engine::GameObject::Create("Coin");
  auto* anim = o->AddComponent<game::scale_animation>();
  anim->rotation = true;
  anim->x = 0.f;
  anim->y = 0.f;
  // If length counted, the graphic would turn twice as far and reach 40 degrees.
  anim->z = 2.f;  // any length: only the direction counts
  // Scaled time now stands still, so a spin driven by it would stay at 0 degrees.
  engine::Time::SetTimeScale(0.f);
  // One frame to start and 60 to turn: 60 x 1/60 s x 20 degrees per second gives 20. A single
  // frame is worth a third of a degree, so the 0.5 tolerance forgives one frame either way.
  Frames(61);  // the first frame starts the component
  const float angle = glm::degrees(glm::angle(o->transform().localRotation));
  EXPECT_NEAR(angle, 20.f, 0.5f) << "20 degrees per second of real time";
  // The axis has to come out as unit length and positive z, which also fixes the direction of the
  // spin.
  EXPECT_NEAR(glm::axis(o->transform().localRotation).z, 1.f, 1e-3f);
}

TEST_F(MainMenuComponentsTest, PulseBobAndSwayStayWithinTheirRanges) {
  auto* o = engine::GameObject::Create("Badge");
  auto* rect = o->AddComponent<engine::RectTransform>();
  auto* anim = o->AddComponent<game::scale_animation>();
  anim->animate_scale = true;
  anim->animate_updown = true;
  float maxScale = 1.f, maxY = 0.f;
  // 300 frames are five seconds. The limits are checked on each frame, so a brief overshoot cannot
  // slip between samples.
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    maxScale = std::max(maxScale, o->transform().localScale.x);
    maxY = std::max(maxY, rect->anchoredPosition.y);
    ASSERT_GE(o->transform().localScale.x, 1.f - 1e-4f);
    ASSERT_LE(o->transform().localScale.x, 1.1f + 1e-4f) << "at most 1 + 1 / scale_size";
    ASSERT_GE(rect->anchoredPosition.y, -1e-4f) << "the bob stays above its anchor";
    ASSERT_LE(rect->anchoredPosition.y, 10.f + 1e-4f);
    // Compared exactly, because the bob must not touch x at all while the sway is off.
    ASSERT_EQ(rect->anchoredPosition.x, 0.f);
  }
  // A graphic that never moved would pass every limit above, so the peaks must also show that it
  // pulsed and bobbed.
  EXPECT_GT(maxScale, 1.05f);
  EXPECT_GT(maxY, 5.f);

  anim->animate_scale = anim->animate_updown = false;
  anim->animate_horizontal = true;
  // Starts at rest, so only a swing to the negative side can lower it. The bob, by contrast, never
  // goes below its anchor.
  float minX = 0.f;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    minX = std::min(minX, rect->anchoredPosition.x);
  }
  EXPECT_LT(minX, -5.f) << "the sway goes both ways";
}

TEST_F(MainMenuComponentsTest, AZeroSpinAxisOrPulseSizeLeavesTheGraphicAlone) {
  auto* o = engine::GameObject::Create("Coin");
  auto* anim = o->AddComponent<game::scale_animation>();
  anim->rotation = true;
  anim->z = 0.f;
  anim->animate_scale = true;
  // The pulse height is 1 / scale_size, which has no finite value at zero, just as an axis of no
  // length has no direction.
  anim->scale_size = 0.f;
  Frames(30);
  // glm takes w first, so this is the identity rotation. Exact equality also fails on NaN, which a
  // careless normalise or division would leave behind.
  EXPECT_EQ(o->transform().localRotation, glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(o->transform().localScale, glm::vec3(1.f));
}

TEST_F(MainMenuComponentsTest, APanelPlaysItsSoundOnTheInterfaceSourceEachTimeItOpens) {
  auto* soundObject = engine::GameObject::Create("SoundManager");
  auto* sound = soundObject->AddComponent<game::SoundManager>();
  auto* ui = engine::GameObject::Create("UI_Source", soundObject)->AddComponent<engine::AudioSource>();
  sound->UI_Source = ui;
  auto* panel = engine::GameObject::Create("Panel");
  // Switched off before the component is added, so the clip can be assigned before the panel first
  // opens.
  panel->SetActive(false);
  auto* events = panel->AddComponent<game::PanelEvents>();
  events->onActiveSound = engine::AudioClip::Create("panel_open", 0.5f);
  Frames(1);
  EXPECT_TRUE(ui->oneShots().empty());
  // The sound is requested during this call, so it can be checked without running a frame.
  panel->SetActive(true);
  ASSERT_EQ(ui->oneShots().size(), 1u);
  EXPECT_EQ(ui->oneShots()[0].clip, events->onActiveSound);

  // No clip is assigned here, so opening must leave the count at the 1 from the first panel.
  auto* silent = engine::GameObject::Create("Silent");
  silent->SetActive(false);
  silent->AddComponent<game::PanelEvents>();
  silent->SetActive(true);
  EXPECT_EQ(ui->oneShots().size(), 1u) << "a panel without a sound plays nothing";
}

TEST_F(MainMenuComponentsTest, TrafficSwitchesItselfOffAndTheShowroomDoorOpensSlowly) {
  auto* car = engine::GameObject::Create("car");
  // Takes effect within the call, with no frame needed.
  car->AddComponent<game::Custom_tRaffic>()->Traffic_Off();
  EXPECT_FALSE(car->activeSelf());

  auto* bus = engine::GameObject::Create("bus");
  auto* door = bus->AddComponent<engine::Animator>();
  auto* colors = bus->AddComponent<game::BusColorManager>();
  // The door pointer is still empty, so the call must return without using it.
  colors->OpenDoor();  // no door wired yet: nothing happens
  colors->doorAnimator = door;
  colors->OpenDoor();
  EXPECT_EQ(door->currentStateName(), "doorOpen");
  // OpenDoor also sets the animator's speed, to half.
  EXPECT_FLOAT_EQ(door->speed, 0.5f);
}

}  // namespace
