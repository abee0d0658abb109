/*
 * Works out one line of parking advice from two world-aligned boxes, the bus's and the stop
 * zone's. Each frame Update gathers the vehicle, its body collider and the pointer's target zone,
 * passes their boxes to Advise and turns the result into words with Text. Advise gives one
 * instruction at a time: fit first, then sideways, then lengthways. No advice, for whatever
 * reason, means empty text and a hidden panel.
 */
#include "level/line_up_hint.h"

#include "level/next_stop_pointer.h"
#include "level/t_bus_manager.h"
#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

#include <cmath>

namespace game {

namespace {

// Slack below a centimetre counts as inside, as rounding of the box does.
constexpr float kSlack = 0.01f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<LineUpHint::Advice> LineUpHint::Advise(const engine::Bounds& bus, const glm::vec3& forward,
                                                     const engine::Bounds& zone) {
  if (!Finite(bus.center) || !Finite(bus.extents) || !Finite(zone.center) || !Finite(zone.extents) ||
      !Finite(forward))
    return std::nullopt;
  const glm::vec3 busMin = bus.min(), busMax = bus.max(), zoneMin = zone.min(), zoneMax = zone.max();
  // Near: the ground boxes are within kNearMetres of each other.
  for (int axis : {0, 2})
    if (busMin[axis] > zoneMax[axis] + kNearMetres || busMax[axis] < zoneMin[axis] - kNearMetres) return std::nullopt;

  // The zone's long side runs along the road.
  const int along = zone.extents.x >= zone.extents.z ? 0 : 2, across = 2 - along;
  // A turned bus has a wider world-aligned box: 12 by 2.5 m at 10 degrees spans about 4.5 m
  // across, too much for a 4 m zone. No shift could then bring it inside, so straightening comes
  // before any direction.
  if (bus.extents[across] > zone.extents[across] + kSlack || bus.extents[along] > zone.extents[along] + kSlack)
    return Advice{Move::Straighten, 0};

  // How far the box must move on each world axis to lie inside.
  auto shift = [&](int axis) {
    // The sign is the way to move along the axis: a box starting at 3 where the zone starts at 5
    // gives +2.
    if (busMin[axis] < zoneMin[axis] - kSlack) return zoneMin[axis] - busMin[axis];
    if (busMax[axis] > zoneMax[axis] + kSlack) return zoneMax[axis] - busMax[axis];
    return 0.f;
  };
  const glm::vec2 ahead = glm::normalize(glm::vec2(forward.x, forward.z));
  // A heading with no ground part normalises to NaN, and left, right, ahead and back would mean
  // nothing.
  if (!std::isfinite(ahead.x)) return std::nullopt;
  const glm::vec2 right(ahead.y, -ahead.x);  // +x is right of +z
  auto ground = [](int axis, float amount) { return axis == 0 ? glm::vec2(amount, 0.f) : glm::vec2(0.f, amount); };

  // The dot product turns a world-axis shift into the driver's own side, so the same shift reads
  // left or right depending on the heading.
  if (const float sideways = shift(across); sideways != 0.f)
    return Advice{glm::dot(ground(across, sideways), right) > 0.f ? Move::Right : Move::Left, 0};
  if (const float lengthways = shift(along); lengthways != 0.f) {
    // Taking off the slack before rounding up keeps 2.005 m at 2 rather than 3, while 2.3 m gives
    // 3. The result is at least 1, so the line never asks for 0 m.
    const int metres = std::max(1, static_cast<int>(std::ceil(std::fabs(lengthways) - kSlack)));
    return Advice{glm::dot(ground(along, lengthways), ahead) > 0.f ? Move::Forward : Move::Back, metres};
  }
  return std::nullopt;
}

std::string LineUpHint::Text(const Advice& advice) {
  switch (advice.move) {
    case Move::Straighten: return "straighten up";
    case Move::Left: return "steer left";
    case Move::Right: return "steer right";
    case Move::Forward: return "forward " + std::to_string(advice.metres) + " m";
    case Move::Back: return "back " + std::to_string(advice.metres) + " m";
  }
  return {};
}

void LineUpHint::Update() {
  std::optional<Advice> advice;
  engine::CarController* car = engine::CarController::ActivePlayerVehicle();
  TBusManager* bus = car ? car->gameObject().GetComponent<TBusManager>() : nullptr;
  engine::Collider* body = bus ? bus->buscolider.get() : nullptr;
  const auto& target = pointer ? pointer->target() : std::nullopt;
  engine::GameObject* zoneObject = target ? target->zone.get() : nullptr;
  engine::Collider* zone = zoneObject ? zoneObject->GetComponent<engine::Collider>() : nullptr;
  // Only while the player drives: not in the door view or a cut scene.
  if (body && zone && car->canControl) advice = Advise(body->bounds(), car->transform().forward(), zone->bounds());

  const std::string text = advice ? Text(*advice) : std::string();
  // The label is written only when the words change, not every frame.
  if (text != shown_) {
    shown_ = text;
    if (label) label->text = text;
  }
  if (panel && panel->activeSelf() != !text.empty()) panel->SetActive(!text.empty());
}

}  // namespace game
