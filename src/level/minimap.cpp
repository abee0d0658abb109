/*
 * Fits a level's road into a square map, paints it once into a texture, then moves markers over it
 * every frame. Update is the way in: it decides whether the map shows, calls ReadLevel when the
 * level's id changes, and places the bus, the stops and the route dots. ReadLevel must run before
 * any marker is placed, because the picture and the markers share the frame it stores. The route
 * works in distances along the centre line, with DistanceAlong and PointAt converting from and to
 * world points.
 */
#include "level/minimap.h"

#include "platform/core/game_object.h"
#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kMarginMetres = 20.f;
constexpr glm::u8vec4 kRoadPixel{215, 220, 230, 235};
// The stop markers' look: full while the zone is open, faint once used or not yet open.
constexpr float kOpenAlpha = 1.f;
constexpr float kClosedAlpha = 0.35f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tolerates a missing object and calls SetActive only on a real change, since it runs every frame.
void Show(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

MinimapFrame MinimapFrame::Fit(const MinimapRoad& road, float size) {
  MinimapFrame frame;
  frame.size = size;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : road.line) {
    if (!Finite(p)) continue;
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  // With no finite point the limits are still crossed, so the frame falls back to the world
  // origin. The margin added next keeps the side above zero for the division.
  if (lo.x > hi.x) lo = hi = glm::vec2(0.f);
  const float grow = road.width * 0.5f + kMarginMetres;
  lo -= grow;
  hi += grow;
  // For example, a 10 m wide road from z 0 to z 150 at x 0 grows by 25 m to 50 by 200 m. On a 100
  // unit map that is 0.5 units per metre, and worldMin becomes (-100, -25), so the road runs up
  // the middle at map x 50.
  const glm::vec2 extent = hi - lo;
  const float side = std::max(extent.x, extent.y);
  frame.unitsPerMetre = size / side;
  // The longer way fills the square; the shorter one is centred in it.
  frame.worldMin = lo - (glm::vec2(side) - extent) * 0.5f;
  return frame;
}

glm::vec2 MinimapFrame::ToMap(const glm::vec3& world) const {
  return (glm::vec2(world.x, world.z) - worldMin) * unitsPerMetre;
}

glm::vec3 MinimapFrame::ToWorld(glm::vec2 map) const {
  const glm::vec2 ground = map / unitsPerMetre + worldMin;
  return {ground.x, 0.f, ground.y};
}

std::shared_ptr<engine::Texture2D> Minimap::DrawRoads(const MinimapRoad& road, const MinimapFrame& frame, int pixels) {
  auto picture = std::make_shared<engine::Texture2D>(pixels, pixels, engine::TextureFormat::RGBA32, false);
  picture->name = "minimap_roads";
  const float pixelsPerUnit = static_cast<float>(pixels) / frame.size;
  // At least a pixel and a half either side, so a long level's road still shows.
  const float radius = std::max(road.width * 0.5f * frame.unitsPerMetre * pixelsPerUnit, 1.5f);
  auto toPixels = [&](const glm::vec3& p) { return frame.ToMap(p) * pixelsPerUnit; };
  // Each piece of the centre line stamps a capsule of the road's width.
  for (std::size_t i = 0; i + 1 < road.line.size(); ++i) {
    // A broken point drops both pieces that touch it and leaves the rest of the road drawn.
    if (!Finite(road.line[i]) || !Finite(road.line[i + 1])) continue;
    const glm::vec2 a = toPixels(road.line[i]), b = toPixels(road.line[i + 1]);
    const glm::vec2 lo = glm::floor(glm::min(a, b) - radius), hi = glm::ceil(glm::max(a, b) + radius);
    // Clamping to the picture keeps SetPixel in range and limits the work to pixels the piece can
    // reach.
    const int x0 = std::max(0, static_cast<int>(lo.x)), x1 = std::min(pixels - 1, static_cast<int>(hi.x));
    const int y0 = std::max(0, static_cast<int>(lo.y)), y1 = std::min(pixels - 1, static_cast<int>(hi.y));
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Clamping t gives each piece round ends, so neighbouring pieces join without a notch at
        // bends. Two equal points have no direction, and t 0 draws a disc.
        const float t = length2 > 0.f ? std::clamp(glm::dot(c - a, ab) / length2, 0.f, 1.f) : 0.f;
        if (glm::length(c - (a + ab * t)) <= radius) picture->SetPixel(x, y, kRoadPixel);
      }
  }
  picture->Apply();
  return picture;
}

// Projects the point onto every piece on the ground plane, ignoring height, and keeps the nearest;
// on a tie the earlier piece wins. A quarter of the way along a piece running from 40 to 60 m
// gives 45. A line with fewer than two points gives 0.
float Minimap::DistanceAlong(const MinimapRoad& road, const glm::vec3& point) {
  float best = std::numeric_limits<float>::max(), along = 0.f;
  const glm::vec2 p(point.x, point.z);
  for (std::size_t i = 0; i + 1 < road.line.size() && i + 1 < road.lineDistances.size(); ++i) {
    const glm::vec2 a(road.line[i].x, road.line[i].z), b(road.line[i + 1].x, road.line[i + 1].z);
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.f ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
    const float d = glm::length(p - (a + ab * t));
    if (d < best) {
      best = d;
      along = road.lineDistances[i] + t * (road.lineDistances[i + 1] - road.lineDistances[i]);
    }
  }
  return along;
}

// Inverse of DistanceAlong for points on the line. The distances must be in ascending order for
// the binary search, and distances beyond either end give the end point.
glm::vec3 Minimap::PointAt(const MinimapRoad& road, float distance) {
  const std::size_t n = std::min(road.line.size(), road.lineDistances.size());
  if (n == 0) return glm::vec3(0.f);
  if (distance <= road.lineDistances.front()) return road.line.front();
  const auto it = std::lower_bound(road.lineDistances.begin(), road.lineDistances.begin() + static_cast<long>(n),
                                   distance);
  if (it == road.lineDistances.begin() + static_cast<long>(n)) return road.line[n - 1];
  // A distance past the front lands on k of at least 1, so k - 1 is valid. With distances 0, 40
  // and 60, asking for 45 gives k 2 and t 0.25.
  const std::size_t k = static_cast<std::size_t>(it - road.lineDistances.begin());
  const float span = road.lineDistances[k] - road.lineDistances[k - 1];
  const float t = span > 0.f ? (distance - road.lineDistances[k - 1]) / span : 0.f;
  return glm::mix(road.line[k - 1], road.line[k], t);
}

// The map's size is taken from the panel's width here only, so a panel resized during a level
// keeps the old scale until the next one is read.
void Minimap::ReadLevel(const MinimapRoad& road) {
  const float size = panel && panel->GetComponent<engine::RectTransform>()
                         ? panel->GetComponent<engine::RectTransform>()->sizeDelta.x
                         : 100.f;
  frame_ = MinimapFrame::Fit(road, size);
  picture_ = DrawRoads(road, frame_, kPicturePixels);
  if (roads)
    roads->runtimeSprite = engine::Sprite::Create(
        picture_, engine::PixelRect{0.f, 0.f, static_cast<float>(kPicturePixels), static_cast<float>(kPicturePixels)});
  readId_ = road.id;
  // Needed beside the id, because a level whose id is 0 would otherwise match the initial readId_
  // and never be read.
  read_ = true;
}

bool Minimap::ShouldShow() const {
  if (showWhileShown && !showWhileShown->activeInHierarchy()) return false;
  for (const auto& o : hideWhileShown)
    if (o && o->activeInHierarchy()) return false;
  return true;
}

// ToMap counts from the map's bottom-left corner, so markers have to be anchored there to land on
// the road picture.
void Minimap::PlaceMarker(engine::GameObject& marker, const glm::vec3& world) const {
  if (auto* rect = marker.GetComponent<engine::RectTransform>()) rect->anchoredPosition = frame_.ToMap(world);
}

void Minimap::PlaceRoute(const MinimapRoad& road, const glm::vec3& bus) {
  openStops_.clear();
  for (const MinimapRoad::Stop& stop : road.stops)
    if (stop.zone && stop.zone->activeInHierarchy()) openStops_.push_back({stop.kind, stop.position, true, stop.zone});
  // The same stop the HUD's pointer leads to.
  routeTarget_.reset();
  if (const auto target = NextStopPointer::ChooseTarget(bus, openStops_))
    for (const MinimapRoad::Stop& stop : road.stops)
      if (stop.zone == target->zone) routeTarget_ = stop;

  // Dots evenly along the road from the bus to the stop, none at either end;
  // none at all once the bus is on the stop.
  routeDotsShown_ = 0;
  // Without a target both ends are equal, which hides every dot below.
  const float from = DistanceAlong(road, bus), to = routeTarget_ ? routeTarget_->distance : from;
  // The limit is one map unit, not one metre: at 0.5 units per metre the dots vanish within 2 m of
  // the stop. The absolute value lets the route also lead back along the line.
  const bool shown = std::fabs(to - from) * frame_.unitsPerMetre > 1.f;
  const int count = static_cast<int>(routeDots.size());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* dot = routeDots[static_cast<std::size_t>(i)].get();
    if (!dot) continue;
    Show(dot, shown);
    if (!shown) continue;
    // Dividing by count + 1 leaves both ends free: 24 dots between 100 and 350 m stand every 10 m,
    // from 110 to 340.
    const float t = static_cast<float>(i + 1) / static_cast<float>(count + 1);
    PlaceMarker(*dot, PointAt(road, from + (to - from) * t));
    ++routeDotsShown_;
  }
}

void Minimap::Update() {
  const MinimapRoad* road = roadInPlay ? roadInPlay() : nullptr;
  engine::CarController* car = vehicle ? vehicle.get() : engine::CarController::ActivePlayerVehicle();
  const bool shown = road && car && ShouldShow();
  Show(panel.get(), shown);
  // While hidden nothing is updated, so routeTarget and routeDotsShown keep their last values.
  if (!shown) return;
  if (!read_ || road->id != readId_) ReadLevel(*road);

  const glm::vec3 at = car->transform().position(), forward = car->transform().forward();
  if (busMarker) {
    PlaceMarker(*busMarker, at);
    // Up on the map is +z, right is +x: the arrow turns anticlockwise from up.
    const float angle = std::atan2(-forward.x, forward.z);
    // Heading +x gives -90 degrees, a clockwise turn that points the arrow right. A heading that
    // is not finite leaves the last rotation in place.
    if (std::isfinite(angle))
      busMarker->transform().localRotation = glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f));
  }
  for (std::size_t k = 0; k < stopMarkers.size(); ++k) {
    engine::Image* marker = stopMarkers[k].get();
    if (!marker) continue;
    const MinimapRoad::Stop* stop = nullptr;
    // The marker's index is the StopKind value, so the array must follow the enumeration's order.
    // If a level lists several stops of a kind, the last one gets the marker.
    for (const MinimapRoad::Stop& s : road->stops)
      if (static_cast<std::size_t>(s.kind) == k) stop = &s;
    Show(&marker->gameObject(), stop != nullptr);
    if (!stop) continue;
    PlaceMarker(marker->gameObject(), stop->position);
    // Only the alpha changes, so each marker keeps its own colour.
    marker->color.a = stop->zone && stop->zone->activeInHierarchy() ? kOpenAlpha : kClosedAlpha;
  }
  PlaceRoute(*road, at);
}

}  // namespace game
