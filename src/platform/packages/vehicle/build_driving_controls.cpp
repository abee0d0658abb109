/*
 * Builds the driving controls as a tree of objects under the canvas and wires them to one
 * DrivingControls component. That component is found or added first, since the steering roots are
 * stored in it and the gear and camera buttons call it. Components already on the canvas are
 * reused, but the widgets are created on each call, so call it once per canvas.
 */
#include "platform/packages/vehicle/build_driving_controls.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/pedal_control.h"
#include "platform/packages/vehicle/steer_button.h"
#include "platform/packages/vehicle/steering_wheel_control.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

namespace {

struct Place {
  glm::vec2 corner;    // anchor and pivot: (0,0) bottom left .. (1,1) top right
  glm::vec2 position;  // from that corner, inwards negative on the far edges
  glm::vec2 size;
};

GameObject* Create(const std::string& name, GameObject* parent, const Place& place) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // One point for both anchors and the pivot keeps the size fixed and pins the widget's own corner
  // to the same corner of its parent. The brake pedal, at -300 and 200 wide, therefore covers 500
  // to 300 units left of the right edge.
  rt->anchorMin = rt->anchorMax = rt->pivot = place.corner;
  rt->anchoredPosition = place.position;
  rt->sizeDelta = place.size;
  return o;
}

GameObject* CreateImage(const std::string& name, GameObject* parent, const Place& place, const char* sprite) {
  GameObject* o = Create(name, parent, place);
  o->AddComponent<Image>()->sprite = sprite;
  return o;
}

}  // namespace

DrivingControls& BuildDrivingControls(GameObject& canvas) {
  // A rect that is already there keeps its layout; the widgets' corners are measured from it.
  if (!canvas.GetComponent<RectTransform>()) canvas.AddComponent<RectTransform>()->Stretch();
  if (!canvas.GetComponent<CanvasGroup>()) canvas.AddComponent<CanvasGroup>();
  DrivingControls* controls = canvas.GetComponent<DrivingControls>();
  if (!controls) controls = canvas.AddComponent<DrivingControls>();

  const glm::vec2 bottomLeft{0.f, 0.f}, bottomRight{1.f, 0.f}, topRight{1.f, 1.f};

  GameObject* wheel = CreateImage("SteeringWheel", &canvas, {bottomLeft, {60, 60}, {380, 380}}, "steering_wheel");
  wheel->AddComponent<SteeringWheelControl>();
  controls->steeringWheel = wheel;

  // Takes the same corner as the wheel, as only one of the two is meant to show. The parent has no
  // image and lets both buttons be switched as one; its width is 200 + 60 gap + 200.
  GameObject* buttons = Create("SteeringButtons", &canvas, {bottomLeft, {60, 60}, {460, 200}});
  auto* left = CreateImage("SteerLeft", buttons, {bottomLeft, {0, 0}, {200, 200}}, "steer_left")
                   ->AddComponent<SteerButton>();
  left->direction = -1.f;
  auto* right = CreateImage("SteerRight", buttons, {bottomLeft, {260, 0}, {200, 200}}, "steer_right")
                    ->AddComponent<SteerButton>();
  right->direction = 1.f;
  controls->steeringButtons = buttons;

  CreateImage("BrakePedal", &canvas, {bottomRight, {-300, 60}, {200, 260}}, "brake_pedal")
      ->AddComponent<PedalControl>()
      ->pedal = Pedal::Brake;
  CreateImage("ThrottlePedal", &canvas, {bottomRight, {-60, 60}, {200, 320}}, "throttle_pedal")
      ->AddComponent<PedalControl>()
      ->pedal = Pedal::Throttle;

  // The gear row starts at 420, 40 above the throttle pedal's top (60 + 320 = 380). Changing a
  // pedal's height means moving this row too.
  CreateImage("SelectReverse", &canvas, {bottomRight, {-300, 420}, {140, 140}}, "gear_reverse")
      ->AddComponent<Button>()
      ->onClick.Add(controls, &DrivingControls::SelectReverse);
  CreateImage("SelectDrive", &canvas, {bottomRight, {-120, 420}, {140, 140}}, "gear_drive")
      ->AddComponent<Button>()
      ->onClick.Add(controls, &DrivingControls::SelectDrive);

  // Below the top strip, where screens often keep banners or a status line.
  CreateImage("ChangeCamera", &canvas, {topRight, {-60, -130}, {140, 140}}, "camera")
      ->AddComponent<Button>()
      ->onClick.Add(controls, &DrivingControls::ChangeCamera);

  return *controls;
}

}  // namespace engine
