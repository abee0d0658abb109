/*
 * Presses the on-screen driving controls with queued pointer events and checks what arrives in the
 * player driver's input. Pointer events wait in the EventSystem until a frame is stepped, so a
 * test queues one, runs a frame, then reads the result through held() or from the car. The control
 * type is held by VehicleSettings::Current(), outside the controls, and a change of it is followed
 * by a frame before the controls are looked at. The last test leaves the car out, and with it
 * everything that reads through held().
 */
#include "platform/packages/vehicle/driving_controls.h"

#include "platform/packages/vehicle/build_driving_controls.h"
#include "platform/packages/vehicle/pedal_control.h"
#include "platform/packages/vehicle/steering_wheel_control.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle_test_scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace engine {
namespace {

using vehicletest::DriverOf;
using vehicletest::VehicleScene;

// A bus and the driving controls on a 1920x1080 canvas.
struct ControlsScene : VehicleScene {
  // The base scene is built first, so the engine already exists when the event system is installed
  // into it. Without a vehicle car stays null, and held() must not be called.
  explicit ControlsScene(bool withVehicle = true) : events(EventSystem::Install(e)) {
    if (withVehicle) car = AddVehicle();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    root = GameObject::Create("Controls", canvasObject);
    controls = &BuildDrivingControls(*root);
  }
  GameObject* Find(const std::string& path) const { return root->Find(path); }
  glm::vec2 CentreOf(const std::string& path) const {
    return Find(path)->GetComponent<RectTransform>()->WorldRect().center();  // a canvas unit is a pixel here
  }
  // The event is only queued, so one frame is run to deliver it. The pointer then stays down until
  // Lift is called with the same id; different ids act as different fingers.
  void Press(const std::string& path, int pointer = 0) {
    events.QueuePointerDown(CentreOf(path), PointerButton::Left, pointer);
    Run(1.0 / 60.0);
  }
  void Lift(const std::string& path, int pointer = 0) {
    events.QueuePointerUp(CentreOf(path), PointerButton::Left, pointer);
    Run(1.0 / 60.0);
  }
  const VehicleInput& held() const { return DriverOf(*car).input(); }

  EventSystem& events;
  CarController* car = nullptr;
  GameObject* root = nullptr;
  DrivingControls* controls = nullptr;
};

TEST(VehicleDrivingControls, ShowTheSteeringOfTheMobileControlType) {
  struct Case {
    int type;
    bool wheel, buttons;
  };
  const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const Case& c : cases) {
    // A new scene for each type, so nothing shown for the type before can carry over.
    ControlsScene s;
    VehicleSettings::Current().SetMobileControlType(c.type);
    s.Run(1.0 / 60.0);
    EXPECT_EQ(s.Find("SteeringWheel")->activeSelf(), c.wheel) << c.type;
    EXPECT_EQ(s.Find("SteeringButtons")->activeSelf(), c.buttons) << c.type;
    for (const char* always : {"ThrottlePedal", "BrakePedal", "SelectDrive", "SelectReverse", "ChangeCamera"})
      EXPECT_TRUE(s.Find(always)->activeInHierarchy()) << c.type << " " << always;
    EXPECT_EQ(static_cast<int>(s.controls->shownControlType()), c.type);
  }
  ControlsScene s;
  // A known value to keep: if 3 were stored, or replaced by some other type, the last check would
  // no longer find Buttons.
  VehicleSettings::Current().SetMobileControlType(1);
  VehicleSettings::Current().SetMobileControlType(3);  // not a type: nothing changes
  EXPECT_TRUE(s.Logged("not a mobile control type"));
  EXPECT_EQ(VehicleSettings::Current().mobileControlType(), MobileControlType::Buttons);
}

TEST(VehicleDrivingControls, PedalsHoldTheirInputWhilePressedAndTellTheGame) {
  ControlsScene s;
  auto* throttle = s.Find("ThrottlePedal")->GetComponent<PedalControl>();
  int pressed = 0, released = 0;
  throttle->onPressed.Add([&] { ++pressed; });
  throttle->onReleased.Add([&] { ++released; });

  s.Press("ThrottlePedal");
  EXPECT_EQ(s.held().throttle, 1.f);
  // No pointer event arrives during these 180 frames, so the bus gains speed only if the pedal
  // keeps its input held.
  s.Run(3.0);
  EXPECT_GT(s.car->speed(), 10.f);
  s.Press("BrakePedal", 1);  // a second finger
  EXPECT_EQ(s.held().brake, 1.f);
  EXPECT_EQ(s.held().throttle, 1.f);
  s.Lift("ThrottlePedal");
  s.Lift("BrakePedal", 1);
  EXPECT_EQ(s.held().throttle, 0.f);
  EXPECT_EQ(s.held().brake, 0.f);
  // One event per press and one per release, although the pedal was down for about 180 frames and
  // a second finger came and went meanwhile.
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
}

TEST(VehicleDrivingControls, HidingTheControlsLetsGoWithoutAReleaseEvent) {
  ControlsScene s;
  auto* throttle = s.Find("ThrottlePedal")->GetComponent<PedalControl>();
  int released = 0;
  throttle->onReleased.Add([&] { ++released; });
  s.Press("ThrottlePedal");
  s.root->SetActive(false);  // the game takes the controls at a stop
  // Read with no frame in between: the input has to be dropped while the controls are being
  // deactivated, not on their next update, which an inactive object would not get.
  EXPECT_EQ(s.held().throttle, 0.f);
  EXPECT_EQ(released, 0);
}

TEST(VehicleDrivingControls, UntouchableControlsIgnoreAPress) {
  ControlsScene s;
  // The group sits on the root, so this one flag covers the pedals below it.
  s.root->GetComponent<CanvasGroup>()->interactable = false;
  s.Press("ThrottlePedal");
  EXPECT_EQ(s.held().throttle, 0.f);
}

TEST(VehicleDrivingControls, SteeringWheelTurnsWithTheFingerAndSpringsBack) {
  ControlsScene s;
  auto* wheel = s.Find("SteeringWheel")->GetComponent<SteeringWheelControl>();
  const glm::vec2 centre = s.CentreOf("SteeringWheel");
  // The radius of the finger's path, in pixels. It has to stay inside the wheel, or the press at
  // the top would not grab it.
  const float r = 150.f;
  // Grab the top of the wheel and turn it clockwise by half a turn, to the bottom.
  s.events.QueuePointerDown(centre + glm::vec2(0.f, r));
  s.Run(1.0 / 60.0);
  for (int i = 1; i <= 12; ++i) {
    // From the top, 90 degrees, down by 15 degrees a step: step 6 is at 0, the right-hand side,
    // and step 12 at -90, the bottom. Small steps keep the direction clear, where one jump of 180
    // degrees could be a turn either way.
    const float a = glm::half_pi<float>() - glm::pi<float>() * static_cast<float>(i) / 12.f;
    s.events.QueuePointerMove(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    s.Run(1.0 / 60.0);
    if (i == 6) {
      EXPECT_NEAR(wheel->angle(), 90.f, 0.5f);
      EXPECT_NEAR(s.held().steer, 90.f / wheel->maximumAngle, 0.01f);
    }
  }
  EXPECT_NEAR(wheel->angle(), 180.f, 0.5f);
  s.events.QueuePointerUp(centre + glm::vec2(0.f, -r));
  s.Run(1.0);
  // Compared exactly: the spring has to land on zero within the second, not just come close to it.
  EXPECT_EQ(wheel->angle(), 0.f);
  EXPECT_EQ(s.held().steer, 0.f);
}

// Keys, a pad or the steer buttons write the steer: the wheel turns to show it
// without writing anything back, and the pedals darken while their input is on.
TEST(VehicleDrivingControls, TheWheelAndPedalsShowInputFromAnywhere) {
  ControlsScene s;
  auto* wheel = s.Find("SteeringWheel")->GetComponent<SteeringWheelControl>();
  // The resting colour, taken before any input. The throttle pedal is compared with it too, so
  // both pedals must share it.
  const glm::vec4 up = s.Find("BrakePedal")->GetComponent<Image>()->color;
  DriverOf(*s.car).SetSteer(-0.5f);
  DriverOf(*s.car).SetBrake(1.f);
  s.Run(1.0);
  EXPECT_NEAR(wheel->angle(), -0.5f * wheel->maximumAngle, 0.01f);
  EXPECT_EQ(s.held().steer, -0.5f) << "following is showing, not steering";
  // glm::angle gives the size of a rotation without its direction, so the expected value is
  // positive although the wheel's own angle is negative.
  const float turn = glm::angle(s.Find("SteeringWheel")->transform().localRotation);
  EXPECT_NEAR(glm::degrees(turn), 0.5f * wheel->maximumAngle, 0.5f);
  EXPECT_LT(s.Find("BrakePedal")->GetComponent<Image>()->color.r, up.r) << "a pedal that is down is darker";
  EXPECT_EQ(s.Find("ThrottlePedal")->GetComponent<Image>()->color, up);

  DriverOf(*s.car).SetSteer(0.f);
  DriverOf(*s.car).SetBrake(0.f);
  s.Run(1.0);
  EXPECT_EQ(wheel->angle(), 0.f);
  EXPECT_EQ(s.Find("BrakePedal")->GetComponent<Image>()->color, up);
}

TEST(VehicleDrivingControls, SteerButtonsAddUp) {
  ControlsScene s;
  VehicleSettings::Current().SetMobileControlType(MobileControlType::Buttons);
  s.Run(1.0 / 60.0);
  s.Press("SteeringButtons/SteerLeft", 0);
  EXPECT_EQ(s.held().steer, -1.f);
  // Both buttons are down now, -1 and +1, which makes 0. Lifting the left one leaves +1, so the
  // right one must still count although it was pressed second.
  s.Press("SteeringButtons/SteerRight", 1);
  EXPECT_EQ(s.held().steer, 0.f);
  s.Lift("SteeringButtons/SteerLeft", 0);
  EXPECT_EQ(s.held().steer, 1.f);
  s.Lift("SteeringButtons/SteerRight", 1);
  EXPECT_EQ(s.held().steer, 0.f);
}

TEST(VehicleDrivingControls, TiltSteersOnlyInTiltMode) {
  ControlsScene s;
  // Given once, before tilt mode is on: it must not steer yet, but it is kept, and the same 15
  // degrees give half steer after the switch.
  s.controls->SetDeviceTilt(15.f);
  s.Run(1.0 / 60.0);
  EXPECT_EQ(s.held().steer, 0.f);
  VehicleSettings::Current().SetMobileControlType(MobileControlType::Tilt);
  s.Run(1.0 / 60.0);
  EXPECT_FLOAT_EQ(s.held().steer, 0.5f);
  // Far past full steer, so the result is clamped to -1.
  s.controls->SetDeviceTilt(-90.f);
  s.Run(1.0 / 60.0);
  EXPECT_FLOAT_EQ(s.held().steer, -1.f);
}

TEST(VehicleDrivingControls, GearAndCameraButtons) {
  ControlsScene s;
  // The camera is created after the controls were built, so they have to find it later.
  GameObject* cameraObject = GameObject::Create("DrivingCamera");
  auto* camera = cameraObject->AddComponent<VehicleCamera>();

  ASSERT_TRUE(s.events.Click(*s.Find("SelectReverse")));
  s.Run(0.1);
  EXPECT_EQ(s.car->currentGear(), VehicleGear::Reverse);
  ASSERT_TRUE(s.events.Click(*s.Find("SelectDrive")));
  s.Run(0.1);
  EXPECT_EQ(s.car->currentGear(), VehicleGear::Drive);
  ASSERT_TRUE(s.events.Click(*s.Find("ChangeCamera")));
  // No frame is run after this click: the handler is called inside Click, while the gear buttons
  // above are given time for the car to change gear.
  EXPECT_EQ(camera->cameraMode(), VehicleCamera::kDriverMode);
}

TEST(VehicleDrivingControls, WithoutAVehicleTheyWarnOnceAndDoNothing) {
  ControlsScene s(false);
  s.Press("ThrottlePedal");
  s.Lift("ThrottlePedal");
  EXPECT_TRUE(s.Logged("no vehicle"));
  s.Press("BrakePedal");
  // Logged empties the log, so this sees only what came after the first check. A second warning
  // from the brake pedal would show here.
  EXPECT_FALSE(s.Logged("DrivingControls"));
}

}  // namespace
}  // namespace engine
