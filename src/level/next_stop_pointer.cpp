#include "level/next_stop_pointer.h"

#include "level/t_bus_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <string_view>

namespace game {

namespace {

// Zones are looked for again now and then, in case the level has added or
// removed some; whether a zone is open is read every frame.
constexpr int kRescanFrames = 30;

// An unknown tag gives nullopt, which makes FindZones pass over that trigger box.
std::optional<NextStopPointer::StopKind> KindOfTag(std::string_view tag) {
  if (tag == TBusManager::kPickTag) return NextStopPointer::StopKind::Pickup;
  if (tag == TBusManager::kFuelTag) return NextStopPointer::StopKind::Fuel;
  if (tag == TBusManager::kDropTag) return NextStopPointer::StopKind::Dropoff;
  return std::nullopt;
}

// Height is left out: a stop 3 m along x, 4 m along z and 10 m higher is 5 m away.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

}  // namespace

std::optional<NextStopPointer::Target> NextStopPointer::ChooseTarget(const glm::vec3& from,
                                                                     const std::vector<Candidate>& stops) {
  std::optional<Target> best;
  for (const Candidate& stop : stops) {
    if (!stop.open) continue;
    const float d = GroundDistance(from, stop.position);
    if (!std::isfinite(d)) continue;
    const bool better = !best || static_cast<int>(stop.kind) < static_cast<int>(best->kind) ||
                        (stop.kind == best->kind && d < best->distance);
    if (better) best = Target{stop.kind, stop.position, d, stop.zone};
  }
  return best;
}

float NextStopPointer::ArrowAngle(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& to) {
  const glm::vec2 ahead(forward.x, forward.z), toward(to.x - from.x, to.z - from.z);
  // With no direction on the ground, as when the bus stands on the target, the angle has no
  // meaning and the arrow points straight up.
  if (glm::length(ahead) < 1e-4f || glm::length(toward) < 1e-4f) return 0.f;
  // Positive to the driver's right (+x is right of +z); the arrow turns the other way on screen.
  const float right = std::atan2(ahead.y * toward.x - ahead.x * toward.y, glm::dot(ahead, toward));
  // Facing +z with the target towards +x, atan2(1, 0) gives 90 to the right, so the result is -90,
  // a clockwise turn.
  return -glm::degrees(right);
}

int NextStopPointer::ShownMetres(float distance) {
  if (!std::isfinite(distance) || distance < 0.f) return 0;
  // The step comes from the unrounded distance: 52 m becomes 10 steps of 5, shown as 50, and 234 m
  // becomes 23 steps of 10, shown as 230.
  const int step = distance < 50.f ? 1 : distance < 200.f ? 5 : 10;
  // The cap keeps the rounded value within the range of int.
  const float capped = std::min(distance, 1e6f);
  return static_cast<int>(std::lround(capped / static_cast<float>(step))) * step;
}

const char* NextStopPointer::StopName(StopKind kind) {
  switch (kind) {
    case StopKind::Pickup: return "Pick-up";
    case StopKind::Fuel: return "Fuel";
    case StopKind::Dropoff: return "Drop-off";
  }
  return "Stop";
}

std::string NextStopPointer::Format(StopKind kind, float distance) {
  return std::string(StopName(kind)) + " " + std::to_string(ShownMetres(distance)) + " m";
}

void NextStopPointer::FindZones() {
  // The walk over every object of the scenes is dear; it only finds
  // something new after a component has come or gone.
  engine::Engine* engine = engine::Engine::Current();
  const std::uint64_t version = engine ? engine->componentsVersion() : 0;
  // The scanned_ flag forces the first walk even if the version is still 0. Without an engine
  // there is no version to trust, so each call walks.
  if (scanned_ && engine && version == scannedVersion_) return;
  scanned_ = true;
  scannedVersion_ = version;
  zones_.clear();
  for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>(true)) {
    if (!box->isTrigger) continue;
    if (const auto kind = KindOfTag(box->gameObject().tag)) zones_.push_back({*kind, &box->gameObject()});
  }
}

void NextStopPointer::Update() {
  if (--framesToRescan_ <= 0) {
    FindZones();
    framesToRescan_ = kRescanFrames;
  }
  engine::CarController* car = vehicle ? vehicle.get() : engine::CarController::ActivePlayerVehicle();
  target_.reset();
  if (car) {
    // Only an open zone can be the target: the closed ones' places are not worked out.
    stops_.clear();
    for (const Zone& zone : zones_)
      if (zone.object && zone.object->activeInHierarchy())
        stops_.push_back({zone.kind, zone.object->transform().position(), true, zone.object});
    target_ = ChooseTarget(car->transform().position(), stops_);
  }
  if (panel && panel->activeSelf() != target_.has_value()) panel->SetActive(target_.has_value());
  if (!target_ || !car) return;
  if (arrow) {
    const float angle = ArrowAngle(car->transform().position(), car->transform().forward(), target_->position);
    arrow->transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 0.f, 1.f));
  }
  // The label changes only when what it reads does: the kind or the rounded metres.
  const int metres = ShownMetres(target_->distance);
  if (label && (!shownAny_ || target_->kind != shownKind_ || metres != shownMetres_)) {
    shownAny_ = true;
    shownKind_ = target_->kind;
    shownMetres_ = metres;
    label->text = Format(target_->kind, target_->distance);
  }
}

}  // namespace game
