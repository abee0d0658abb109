#pragma once

// The HUD line that tells the driver how to line the bus up at the stop
// ahead: "straighten up" while the bus stands too crooked for its box to fit
// the zone, "steer left"/"steer right" while it is beside it, "forward 3 m" /
// "back 2 m" while it is short of it or past it. It shows while the bus's box
// is near the open zone and not yet fully inside it, the test the stop makes.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/bounds.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NextStopPointer;

class LineUpHint : public engine::Component {
 public:
  // How near (m, on the ground, box to box) the bus must be to get advice.
  static constexpr float kNearMetres = 8.f;

  enum class Move { Straighten, Left, Right, Forward, Back };
  struct Advice {
    Move move = Move::Straighten;
    int metres = 0;  // for Forward and Back: whole metres, rounded up
    bool operator==(const Advice&) const = default;
  };

  const char* KindName() const override { return "LineUpHint"; }

  engine::Ref<NextStopPointer> pointer;  // its target is the zone to line up in
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> label;

  // The text shown now; empty while hidden.
  const std::string& shown() const { return shown_; }

  void Update() override;

  // Advice for a bus whose world box is `bus`, heading `forward`, at a zone
  // whose world box is `zone`; none when the bus is far or already inside.
  static std::optional<Advice> Advise(const engine::Bounds& bus, const glm::vec3& forward,
                                      const engine::Bounds& zone);
  static std::string Text(const Advice& advice);

 private:
  std::string shown_;
};

}  // namespace game
