#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class EventTrigger;
class GameObject;
struct PointerEventData;
}  // namespace engine

namespace game {

// A self-contained orbit camera around `target`: a drag turns it (a touch by
// its own movement, the mouse by its axes), and without a drag it creeps
// round at rotationSpeed. Pitch stays within [yMinLimit, yMaxLimit]. The
// drag flag lingers a moment after the pointer lifts, unless the pointer
// barely moved.
class Rotation : public engine::Component {
 public:
  static constexpr float kMinDragPixels = 5.f;
  static constexpr double kCounterInterval = 0.02;
  // Mouse axis units per screen pixel the pointer moved.
  static constexpr float kMouseAxisPerPixel = 0.1f;

  const char* KindName() const override { return "Rotation"; }

  engine::Ref<engine::GameObject> target;
  float distance = 40.f;
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLimit = -20.f;
  float yMaxLimit = 80.f;
  float rotationSpeed = 0.f;
  float x = 0.f;
  float y = 0.f;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  static bool isDrag;
  static bool isMousePressed;
  static engine::Ref<Rotation> instance;
  static float counter;
  static glm::vec2 mouseDownPosition;
  static glm::vec2 mouseUpPosition;
  static float xMouseMoved;
  static float yMouseMoved;

  static float ClampAngle(float angle, float min, float max);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The pointer events of the area that turns this camera.
  void OnMouseDown(const engine::PointerEventData& data);
  void OnMouseDrag(const engine::PointerEventData& data);
  void OnMouseUp(const engine::PointerEventData& data);
  // Wires an area's press, drag and release to this camera.
  void ListenTo(engine::EventTrigger& area);

 private:
  engine::Routine RepeatCounter();
  void Apply(const glm::vec3& centre);

  glm::vec2 touchDelta_{0.f};  // since the last late update, in pixels
  glm::vec2 mouseDelta_{0.f};
  int touchesDown_ = 0;
  engine::RoutineHandle counter_;
};

}  // namespace game
