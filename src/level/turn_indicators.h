#pragma once

// The bus's turn indicators. A press of a side's button (or key, or pad
// button, which press the same button) switches that side on, a second press
// switches it off, and the other side's press switches over. While on, the
// side's lamps on the bus and its HUD arrow blink, and a tick sounds at every
// change. A side cancels itself once the bus has turned that way by
// kCancelTurnDegrees and the wheels come back past centre, as a real stalk
// does. Runs on the fixed step, so its timing is exact headless.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class AudioSource;
class CarController;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class TurnIndicators : public engine::Component {
 public:
  enum class Side { None, Left, Right };
  static constexpr float kBlinkPeriod = 0.8f;        // s: lit for the first half
  static constexpr float kCancelTurnDegrees = 40.f;  // heading change that counts as the turn
  static constexpr float kCentre = 0.05f;            // wheel position below which it is back at centre
  static constexpr glm::vec4 kArrowLit{0.3f, 1.f, 0.35f, 1.f};
  static constexpr glm::vec4 kArrowDark{1.f, 1.f, 1.f, 0.35f};

  const char* KindName() const override { return "TurnIndicators"; }

  std::vector<engine::Ref<engine::GameObject>> leftLamps, rightLamps;  // on the bus, shown while lit
  engine::Ref<engine::Image> leftArrow, rightArrow;                    // on the HUD, lit in time with the lamps
  engine::Ref<engine::AudioSource> tick;
  // Null: the active player vehicle.
  engine::Ref<engine::CarController> vehicle;

  Side side() const { return side_; }
  bool lit() const { return lit_; }
  // Degrees turned towards the side since it was switched on.
  float turned() const { return turned_; }
  int ticks() const { return ticks_; }

  // The HUD buttons: 0 left, 1 right; other values change nothing.
  void IndicatorClick(int side);
  void Switch(Side side);
  // One fixed step of the bus: its heading (degrees clockwise from +z seen
  // from above) and where its wheels point (-1 left to 1 right). FixedUpdate
  // feeds it from the vehicle.
  void Follow(float headingDegrees, float steering);

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

  static const char* SideName(Side side);

 private:
  void Show(bool lit);

  Side side_ = Side::None;
  double time_ = 0.0;  // s since switched on
  bool lit_ = false;
  float turned_ = 0.f;
  float lastHeading_ = 0.f;
  bool haveHeading_ = false;
  int ticks_ = 0;
};

}  // namespace game
