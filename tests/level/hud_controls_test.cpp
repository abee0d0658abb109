// The HUD's driving-side buttons: doors, gears, pedals, the control-type
// picker, the large hint and handing control back.

#include "hud_fixture.h"

#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <glm/glm.hpp>

#include <ostream>
#include <string>

namespace {

using hud_test::HudTest;

// The tints of an idle and a chosen gear button. They are compared exactly, so the HUD must set
// these very values.
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kGreen{0.f, 1.f, 0.f, 1.f};

// Read this only after a frame has run: the tests step once between a door click and this call so
// the animator can enter the new state.
std::string DoorState(game::TBusManager& bus) { return std::string(bus.doorAnimator->currentStateName()); }

TEST_F(HudTest, OpenDoorButtonOpensTheDoorAndHidesItselfAndTheHint) {
  Launch();
  Bus().busStatus = game::Pick;
  // The builder leaves the door buttons hidden, so the test shows this one as the game would at a
  // stop.
  Hud().doorOpenBtn->gameObject().SetActive(true);
  Hud().ShowSmallHint(" Great ! Open the door let passengers come in");
  EXPECT_EQ(Hud().hintSmallTxt->text, " Great ! Open the door let passengers come in");

  ASSERT_TRUE(Click("doorOpenBtn"));
  EXPECT_FALSE(Active("doorOpenBtn"));
  EXPECT_FALSE(Active("hintsmall"));
  Frames(1);
  EXPECT_EQ(DoorState(Bus()), "doorOpen");
}

// The level index decides whether there is a station: the fixture gives one to odd indices, so 2
// has none and 3 has one.
struct DoorCloseCase {
  const char* label;
  int level;
  bool opensFuelStation;
};
// GoogleTest finds this by the argument's type and prints the label in place of the struct's raw
// bytes.
void PrintTo(const DoorCloseCase& c, std::ostream* os) { *os << c.label; }

class HudDoorCloseTest : public HudTest, public ::testing::WithParamInterface<DoorCloseCase> {};

// Closing the pick-up door opens the fuel station's zone when the level has
// one, and the drop-off zone otherwise; never both.
TEST_P(HudDoorCloseTest, CloseDoorButtonOpensTheNextZone) {
  const DoorCloseCase& c = GetParam();
  Launch({0, c.level});
  game::TLevelManager& level = *Manager().levelManager;
  // Checks the case against the built level first, so a change to the fixture's odd and even rule
  // shows up here and not as a wrong zone.
  ASSERT_EQ(static_cast<bool>(level.fuelStation), c.opensFuelStation);
  Bus().busStatus = game::Pick;
  Hud().doorCloseBtn->gameObject().SetActive(true);
  Hud().ShowSmallHint("You have done a great job now close the door");

  ASSERT_TRUE(Click("doorCloseBtn"));
  EXPECT_FALSE(Active("doorCloseBtn"));
  EXPECT_FALSE(Active("hintsmall"));
  EXPECT_EQ(level.dropPoint->dropPoint->activeSelf(), !c.opensFuelStation);
  // A level without a station leaves fuelStation unset, so it must not be followed in that case.
  if (c.opensFuelStation) {
    EXPECT_TRUE(level.fuelStation->fueltriggerObject->activeSelf());
  }
  Frames(1);
  EXPECT_EQ(DoorState(Bus()), "doorClose");
}

INSTANTIATE_TEST_SUITE_P(Hud, HudDoorCloseTest,
                         ::testing::Values(DoorCloseCase{"WithoutStation", 2, false},
                                           DoorCloseCase{"WithStation", 3, true}),
                         [](const ::testing::TestParamInfo<DoorCloseCase>& info) {
                           return std::string(info.param.label);
                         });

// The gear buttons light up the chosen gear, beep while reversing, click,
// and still put the bus in that gear.
TEST_F(HudTest, GearButtons) {
  Launch();
  auto& driver = *Vehicle().gameObject().GetComponent<engine::PlayerDriver>();

  // Reverse goes first so that the Drive click has something to undo: the green tint and the beep,
  // which loops and would go on until stopped.
  ASSERT_TRUE(Click("RGearBTn"));
  EXPECT_EQ(Hud().RGearBTn->color, kGreen);
  EXPECT_EQ(Hud().DGearBTn->color, kWhite);
  EXPECT_TRUE(Bus().reverceSound->isPlaying());
  EXPECT_TRUE(Took(Sound().sfx_Source, game::SoundManager::ChnageGaer));
  EXPECT_EQ(driver.input().gear, engine::GearRequest::Reverse);

  ASSERT_TRUE(Click("DGearBTn"));
  EXPECT_EQ(Hud().RGearBTn->color, kWhite);
  EXPECT_EQ(Hud().DGearBTn->color, kGreen);
  EXPECT_FALSE(Bus().reverceSound->isPlaying());
  EXPECT_EQ(driver.input().gear, engine::GearRequest::Drive);
}

// What the picker should show for each type. Tilt has no controls on screen, so both flags are
// false for it.
struct ControlTypeCase {
  const char* button;
  engine::MobileControlType type;
  bool wheelShown;
  bool buttonsShown;
};
void PrintTo(const ControlTypeCase& c, std::ostream* os) { *os << c.button; }

class HudControlTypeTest : public HudTest, public ::testing::WithParamInterface<ControlTypeCase> {};

TEST_P(HudControlTypeTest, PickerSwitchesTheSteering) {
  const ControlTypeCase& c = GetParam();
  Launch();
  // Moves to the buttons first, so that the click on the wheel is a real change even if the wheel
  // was the type at launch.
  if (c.type == engine::MobileControlType::SteeringWheel) Hud().ChnageControl(1);
  ASSERT_TRUE(Click(c.button));
  EXPECT_EQ(engine::VehicleSettings::Current().mobileControlType(), c.type);
  Frames(1);
  EXPECT_EQ(Active("SteeringWheel"), c.wheelShown);
  EXPECT_EQ(Active("SteeringButtons"), c.buttonsShown);

  // The valid values are 0 to 2, so 3 and -1 are the nearest ones outside at either end. Both must
  // leave the chosen type alone.
  Hud().ChnageControl(3);
  EXPECT_EQ(engine::VehicleSettings::Current().mobileControlType(), c.type) << "3 is no control type";
  Hud().ChnageControl(-1);
  EXPECT_EQ(engine::VehicleSettings::Current().mobileControlType(), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudControlTypeTest,
    ::testing::Values(ControlTypeCase{"ChnageControl 0", engine::MobileControlType::SteeringWheel, true, false},
                      ControlTypeCase{"ChnageControl 1", engine::MobileControlType::Buttons, false, true},
                      ControlTypeCase{"ChnageControl 2", engine::MobileControlType::Tilt, false, false}),
    [](const ::testing::TestParamInfo<ControlTypeCase>& info) {
      // The type's name becomes part of the test name, so it has to be unique among the cases and
      // hold only letters, digits or underscores.
      return std::string(engine::MobileControlTypeName(info.param.type));
    });

// The air-brake hiss: braking above 30 km/h arms it, a release below 5 km/h
// plays it once; a release while still rolling keeps it armed.
TEST_F(HudTest, AirBrakeHissAfterAHardStop) {
  Launch();
  engine::AudioSource& sfx = *Sound().sfx_Source;
  const glm::vec3 forward = Vehicle().transform().forward();
  // Sets the speed directly, turning km/h into m/s: 40 km/h becomes about 11.1 m/s. No frame runs
  // between the calls below, so physics cannot change the speed before the HUD reads it.
  const auto At = [&](float kmh) { Body().velocity = forward * (kmh / 3.6f); };
  const auto Hissed = [&] { return Took(Sound().sfx_Source, game::SoundManager::pressureBake); };

  At(25.f);
  Hud().OnPressBrake();
  // 3 km/h is slow enough for the hiss, so only the missing arming can keep it silent.
  At(3.f);
  Hud().OnBrakeRelease();
  EXPECT_FALSE(Hissed()) << "braking from 25 km/h never arms it";

  At(40.f);
  Hud().OnPressBrake();
  // 40 km/h armed it, but 10 km/h is not yet below 5, so this release must neither play the hiss
  // nor use up the arming.
  At(10.f);
  Hud().OnBrakeRelease();
  EXPECT_FALSE(Hissed());
  EXPECT_TRUE(Manager().ispressurebrake) << "still armed";
  At(3.f);
  Hud().OnBrakeRelease();
  EXPECT_TRUE(Hissed());
  EXPECT_FALSE(Manager().ispressurebrake);

  // Hissed() looks at the clip and whether it is playing, so the first hiss has to be stopped or
  // it would count again. The speed is still 3 km/h, which leaves the spent arming as the only
  // reason for silence.
  sfx.Stop();
  Hud().OnBrakeRelease();
  EXPECT_FALSE(Hissed()) << "once per hard stop";
}

// The pedals report to the HUD: the accelerator lets the bus roll, lifting it lets it coast.
TEST_F(HudTest, AcceleratorPedalSetsTheDrag) {
  Launch();
  engine::GameObject& pedal = *Find("ThrottlePedal");
  const glm::vec2 centre = pedal.GetComponent<engine::RectTransform>()->WorldRect().center();
  // Press and release are queued apart, with a frame after each to deliver it, so the drag can be
  // read while the pedal is held. Click would do both at once.
  events->QueuePointerDown(centre);
  Frames(1);
  EXPECT_FLOAT_EQ(Body().drag, 0.01f);
  events->QueuePointerUp(centre);
  Frames(1);
  EXPECT_FLOAT_EQ(Body().drag, 0.25f);
}

// The large hint can hold the bus; closing it always lets the bus roll again.
TEST_F(HudTest, LargeHintHoldsTheBusUntilClosed) {
  Launch();
  engine::GameObject& indicator = *engine::GameObject::Create("arrow", &Manager().gameObject());
  // Starts hidden, so that the hint must be what turns it on.
  indicator.SetActive(false);
  Hud().ShowLargeHintPanel("Follow the arrow", true, &indicator);
  EXPECT_TRUE(Active("hintLarge"));
  EXPECT_EQ(Hud().hintLargeTxt->text, "Follow the arrow");
  EXPECT_TRUE(indicator.activeSelf());
  EXPECT_FLOAT_EQ(Body().drag, 5.f);

  ASSERT_TRUE(Click("largeHintCloseBtn"));
  EXPECT_FALSE(Active("hintLarge"));
  EXPECT_FALSE(indicator.activeSelf());
  EXPECT_FLOAT_EQ(Body().drag, 0.01f);
}

// After a stop the HUD hands the bus back: controls shown and touchable,
// drag 0.01, control on, and the voice line after its delay.
TEST_F(HudTest, ActiveBusControlHandsTheBusBack) {
  Launch();
  Hud().ActiveCinematics();
  EXPECT_FALSE(Active("rccCanvas"));
  // Touch, drag and control are set to the held state by hand, so each check after the call proves
  // that ActiveBusControl changed it.
  Hud().rccCanvas->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  Body().drag = 5.f;
  Vehicle().canControl = false;

  Hud().ActiveBusControl(game::SoundManager::EnjoyJourney, 0.4f);
  EXPECT_TRUE(Active("rccCanvas"));
  EXPECT_TRUE(Hud().rccCanvas->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  EXPECT_FLOAT_EQ(Body().drag, 0.01f);
  EXPECT_TRUE(Vehicle().canControl);
  EXPECT_EQ(Sound().voice_Source->clip(), TableClip(game::SoundManager::EnjoyJourney));
  // No frame has run since the call, so the whole 0.4 s is still to go, although the clip is
  // already on the source.
  EXPECT_NEAR(Sound().voice_Source->delayRemaining(), 0.4f, 1e-4f);
  // A real click, to show that touches get through to the buttons again.
  EXPECT_TRUE(Click("DGearBTn"));
}

}  // namespace
