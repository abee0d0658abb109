#pragma once

// The HUD's map of the level in play, north up: the roads, the stops, the
// bus with its heading and the way along the road to the next open stop.
//
// The roads are drawn once per level into a picture (a texture the HUD shows
// as its image); each frame only the markers move: the bus arrow, one dot per
// stop (bright while open) and a row of dots along the centre line from the
// bus to the stop to make next. The map hides while any of `hideWhileShown`
// is showing (the top-down stop picture takes this corner, the panels cover
// the screen) and while `showWhileShown` is hidden (no driving controls: a
// cut scene).

#include "level/next_stop_pointer.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class CarController;
class GameObject;
class Image;
class Texture2D;
}  // namespace engine

namespace game {

// What the map draws of a level: its centre line and its stops.
struct MinimapRoad {
  struct Stop {
    NextStopPointer::StopKind kind = NextStopPointer::StopKind::Pickup;
    engine::Ref<engine::GameObject> zone;  // open while active
    glm::vec3 position{0.f};
    float distance = 0.f;  // along the centre line
  };
  std::vector<glm::vec3> line;        // centre line points, on the ground
  std::vector<float> lineDistances;   // of each point from the start
  float width = 10.f;                 // m, kerb to kerb
  std::vector<Stop> stops;
  std::uint64_t id = 0;               // changes when the level in play does
};

// Where the world lands on the map: a square of `size` canvas units showing
// the level's ground from `worldMin` on, `unitsPerMetre` to the metre.
struct MinimapFrame {
  glm::vec2 worldMin{0.f};  // x, z
  float unitsPerMetre = 1.f;
  float size = 100.f;

  // Fits the road and its width, with a margin, centred in the square.
  static MinimapFrame Fit(const MinimapRoad& road, float size);
  // Map units from the bottom-left corner: +x right, +z up.
  glm::vec2 ToMap(const glm::vec3& world) const;
  glm::vec3 ToWorld(glm::vec2 map) const;
};

class Minimap : public engine::Component {
 public:
  static constexpr int kRouteDots = 24;
  static constexpr int kPicturePixels = 256;

  const char* KindName() const override { return "Minimap"; }

  engine::Ref<engine::GameObject> panel;      // the map's frame; everything else is under it
  engine::Ref<engine::Image> roads;           // shows the road picture
  engine::Ref<engine::GameObject> busMarker;  // turned about z; up is the bus's heading
  // One per kind of stop (pick-up, fuel, drop-off), bright while its zone is open.
  std::array<engine::Ref<engine::Image>, 3> stopMarkers;
  std::vector<engine::Ref<engine::GameObject>> routeDots;
  std::vector<engine::Ref<engine::GameObject>> hideWhileShown;
  engine::Ref<engine::GameObject> showWhileShown;
  // The level in play; null when there is none. Called every frame.
  std::function<const MinimapRoad*()> roadInPlay;
  // Null: the active player vehicle.
  engine::Ref<engine::CarController> vehicle;

  const MinimapFrame& frame() const { return frame_; }
  const std::shared_ptr<engine::Texture2D>& picture() const { return picture_; }
  // The stop the route dots lead to, if any.
  const std::optional<MinimapRoad::Stop>& routeTarget() const { return routeTarget_; }
  int routeDotsShown() const { return routeDotsShown_; }

  void Update() override;

  // The road drawn into a square picture of `pixels` a side, seen through `frame`.
  static std::shared_ptr<engine::Texture2D> DrawRoads(const MinimapRoad& road, const MinimapFrame& frame, int pixels);
  // Distance along the line of the point of it nearest to `point`.
  static float DistanceAlong(const MinimapRoad& road, const glm::vec3& point);
  static glm::vec3 PointAt(const MinimapRoad& road, float distance);

 private:
  void ReadLevel(const MinimapRoad& road);
  bool ShouldShow() const;
  void PlaceMarker(engine::GameObject& marker, const glm::vec3& world) const;
  void PlaceRoute(const MinimapRoad& road, const glm::vec3& bus);

  std::uint64_t readId_ = 0;
  bool read_ = false;
  MinimapFrame frame_;
  std::shared_ptr<engine::Texture2D> picture_;
  std::optional<MinimapRoad::Stop> routeTarget_;
  std::vector<NextStopPointer::Candidate> openStops_;  // reused every frame, so drawing allocates nothing
  int routeDotsShown_ = 0;
};

}  // namespace game
