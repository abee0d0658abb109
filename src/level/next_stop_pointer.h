#pragma once

// The HUD pointer to the next open stop: the pick-up stop, the fuel station
// or the drop-off stop, whichever zone the level has open now (only the stop
// to make next is open). An arrow turns towards it relative to the bus's
// heading, and a label names it with its distance in metres.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CarController;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NextStopPointer : public engine::Component {
 public:
  enum class StopKind { Pickup, Fuel, Dropoff };
  struct Candidate {
    StopKind kind = StopKind::Pickup;
    glm::vec3 position{0.f};
    bool open = false;
    engine::Ref<engine::GameObject> zone;  // the trigger zone's object, when there is one
  };
  struct Target {
    StopKind kind = StopKind::Pickup;
    glm::vec3 position{0.f};
    float distance = 0.f;  // m, on the ground
    engine::Ref<engine::GameObject> zone;
  };

  const char* KindName() const override { return "NextStopPointer"; }

  engine::Ref<engine::GameObject> arrow;  // turned about its z axis; up means straight ahead
  engine::Ref<engine::Text> label;
  engine::Ref<engine::GameObject> panel;  // shown while there is a stop to point at
  // Null: the active player vehicle.
  engine::Ref<engine::CarController> vehicle;

  const std::optional<Target>& target() const { return target_; }

  void Update() override;

  // The open stop to drive to: pick-up before fuel before drop-off, the
  // nearest of a kind; none when no stop is open.
  static std::optional<Target> ChooseTarget(const glm::vec3& from, const std::vector<Candidate>& stops);
  // Degrees to turn the arrow (counter-clockwise on screen) so that it points
  // at the target for a driver looking along `forward`.
  static float ArrowAngle(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& to);
  // Metres as a driver reads them: whole below 50 m, to 5 m below 200 m, then to 10 m.
  static int ShownMetres(float distance);
  static const char* StopName(StopKind kind);
  static std::string Format(StopKind kind, float distance);

 private:
  struct Zone {
    StopKind kind;
    engine::Ref<engine::GameObject> object;
  };
  void FindZones();

  std::vector<Zone> zones_;
  int framesToRescan_ = 0;
  bool scanned_ = false;
  std::uint64_t scannedVersion_ = 0;
  std::vector<Candidate> stops_;  // this frame's open zones, kept for its storage
  std::optional<Target> target_;
  bool shownAny_ = false;
  StopKind shownKind_ = StopKind::Pickup;
  int shownMetres_ = 0;
};

}  // namespace game
