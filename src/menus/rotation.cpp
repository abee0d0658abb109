/*
 * Turns pointer movement into the yaw and pitch of a camera circling a target. The pointer
 * handlers gather movement and raise the drag flag; each late update uses it up, or creeps when no
 * drag is on, limits the pitch and places the camera through Apply. After a release RepeatCounter
 * lowers the flag. That flag, the counter and the pointer positions are static and shared by all
 * these cameras, while gathered movement and finger count belong to each one.
 */
#include "menus/rotation.h"

#include "menus/orbit_math.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_event_data.h"

#include <cmath>

namespace game {

bool Rotation::isDrag = false;
bool Rotation::isMousePressed = false;
engine::Ref<Rotation> Rotation::instance;
float Rotation::counter = 0.f;
glm::vec2 Rotation::mouseDownPosition{0.f};
glm::vec2 Rotation::mouseUpPosition{0.f};
float Rotation::xMouseMoved = 0.f;
float Rotation::yMouseMoved = 0.f;

namespace {

bool IsTouch(const engine::PointerEventData& data) { return data.pointerId >= 0; }

}  // namespace

float Rotation::ClampAngle(float angle, float min, float max) {
  // One turn at most is taken off before the limits apply: 370 becomes 10, but 800 becomes 440 and
  // ends at max.
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return glm::clamp(angle, min, max);
}

void Rotation::Awake() {
  if (!instance) instance = this;
}

void Rotation::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void Rotation::Start() {
  engine::GameObject* t = target.get();
  if (t) transform().LookAt(t->transform().position());
  isDrag = false;
  // Yaw and pitch of the view, read off its forward axis (positive pitch looks down).
  const glm::vec3 f = transform().forward();
  x = glm::degrees(std::atan2(f.x, f.z));
  // Rounding can push the component just past 1, where asin gives NaN, hence the clamp.
  y = glm::degrees(std::asin(glm::clamp(-f.y, -1.f, 1.f)));
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotation;
  if (t) Apply(t->transform().position());
}

void Rotation::Apply(const glm::vec3& centre) {
  rotation = orbit_math::Euler(y, x, 0.f);
  // Turning the offset by the view's own rotation keeps the target centred at any yaw and pitch.
  position = rotation * glm::vec3(0.f, 0.f, -distance) + centre;
  transform().SetRotation(rotation);
  transform().SetPosition(position);
}

void Rotation::LateUpdate() {
  engine::GameObject* t = target.get();
  const glm::vec2 touch = touchDelta_, mouse = mouseDelta_ * kMouseAxisPerPixel;
  // Cleared before the target check, so movement made without a target can't pile up and jerk the
  // view later.
  touchDelta_ = mouseDelta_ = glm::vec2(0.f);
  if (!t) return;
  // At the default xSpeed 10 touch pixels turn 10 * 250 * 0.008 = 20°, 10 mouse pixels 1 * 250 *
  // 0.02 = 5°. A drag held still adds 0 and keeps the creep off.
  if (isDrag && touch != glm::vec2(0.f)) {
    x += touch.x * xSpeed * 0.008f;
    y -= touch.y * ySpeed * 0.008f;
  } else if (isDrag) {
    x += mouse.x * xSpeed * 0.02f;
    y -= mouse.y * ySpeed * 0.02f;
  } else {
    x += rotationSpeed * engine::Time::deltaTime() * xSpeed * 0.02f;
  }
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  Apply(t->transform().position());
}

void Rotation::OnMouseDown(const engine::PointerEventData& data) {
  if (IsTouch(data) && ++touchesDown_ > 1) isDrag = false;  // a pinch is no orbit
  mouseDownPosition = data.position;
  isMousePressed = true;
  touchDelta_ = mouseDelta_ = glm::vec2(0.f);  // a new press starts a new drag
}

void Rotation::OnMouseDrag(const engine::PointerEventData& data) {
  if (IsTouch(data) && touchesDown_ > 1) return;
  // Otherwise the countdown of an earlier release could end this drag midway.
  StopRoutine(counter_);
  counter = 0.f;
  isDrag = true;
  if (IsTouch(data))
    touchDelta_ += data.delta;
  else
    mouseDelta_ += data.delta;
}

void Rotation::OnMouseUp(const engine::PointerEventData& data) {
  if (IsTouch(data) && touchesDown_ > 0) --touchesDown_;
  isMousePressed = false;
  mouseUpPosition = data.position;
  xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
  yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
  if (xMouseMoved < kMinDragPixels || yMouseMoved < kMinDragPixels) {
    isDrag = false;
    return;
  }
  StopRoutine(counter_);
  counter_ = StartRoutine(RepeatCounter());
}

engine::Routine Rotation::RepeatCounter() {
  while (isDrag) {
    co_await engine::WaitForSeconds(kCounterInterval);
    // Adds one frame's time, not the wait: at 60 frames per second 0.0167 ends it on the first
    // round, at 250 the third does (0.012).
    counter += engine::Time::deltaTime();
    if (counter > 0.01f) isDrag = false;
  }
}

void Rotation::ListenTo(engine::EventTrigger& area) {
  Rotation* self = this;
  area.Entry(engine::PointerEventType::PointerDown).AddBound(self, [self](engine::PointerEventData& d) { self->OnMouseDown(d); });
  area.Entry(engine::PointerEventType::Drag).AddBound(self, [self](engine::PointerEventData& d) { self->OnMouseDrag(d); });
  area.Entry(engine::PointerEventType::PointerUp).AddBound(self, [self](engine::PointerEventData& d) { self->OnMouseUp(d); });
}

}  // namespace game
