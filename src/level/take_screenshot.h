#pragma once

// The speed camera: a trigger zone that photographs the bus as it drives in.
// The photo camera is moved to `campos`, rendered once into its target
// texture and read back into a picture shown on the fine panel; a bus faster
// than 60 km/h also gets its speed printed there and arms the police stop
// further on. Each camera fires once.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>

namespace engine {
class Camera;
class Collider;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class TakeScreenshot : public engine::Component {
 public:
  static constexpr float kSpeedLimitKmh = 60.f;
  static constexpr const char* kPlayerTag = "Player";

  const char* KindName() const override { return "TakeScreenshot"; }

  engine::Ref<engine::Image> whereToShowSS;
  engine::Ref<engine::GameObject> campos;
  engine::Ref<engine::Camera> screenshotCamera;
  engine::Ref<engine::GameObject> policeContainer;
  float bus_speed = 0.f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The photo's speed reading: above 60 km/h (not 60 itself) the speed is
  // printed on the fine panel and the police stop is armed.
  void RecordSpeed(float kmh);

  // "SPEED " and the speed rounded to a whole number, halves away from zero.
  static std::string SpeedText(float kmh);

 private:
  engine::Routine TakePhotoCo();
  // Renders the photo camera and puts what it saw on `whereToShowSS`.
  void Photograph();

  bool photographing_ = false;
};

}  // namespace game
