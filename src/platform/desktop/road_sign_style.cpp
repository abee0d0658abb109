/*
 * Maps a road sign's sprite name to a pictogram and the board shape beneath it, by lower-casing
 * the name, checking its prefix and searching a fixed table for the rest. The result depends on
 * the name alone.
 */
#include "platform/desktop/road_sign_style.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

using Kind = RoadSignStyle::Kind;
using Shape = RoadSignStyle::Shape;

constexpr std::string_view kPrefix = "sign_";

struct Entry {
  std::string_view name;  // after the prefix
  Kind kind;
  Shape shape;
};
// Names are compared with lower-cased text, so an entry with a capital letter would never match.
constexpr Entry kSigns[] = {
    {"turn_left", Kind::TurnLeft, Shape::Mandatory},
    {"turn_right", Kind::TurnRight, Shape::Mandatory},
    {"animals", Kind::Animals, Shape::Warning},
    {"dangerous_curve", Kind::DangerousCurve, Shape::Warning},
    {"slippery", Kind::Slippery, Shape::Warning},
    {"tunnel", Kind::Tunnel, Shape::Warning},
    {"brakes", Kind::Brakes, Shape::Warning},
    {"slope_down", Kind::SlopeDown, Shape::Warning},
    {"slope_up", Kind::SlopeUp, Shape::Warning},
    {"bridge", Kind::Bridge, Shape::Warning},
    {"destination", Kind::Destination, Shape::Information},
    {"speed_camera", Kind::SpeedCamera, Shape::Information},
    {"low_fuel", Kind::LowFuel, Shape::Information},
};

}  // namespace

RoadSignStyle RoadSignStyle::For(const std::string& sprite) {
  std::string lower = sprite;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view s = lower;
  if (s.substr(0, kPrefix.size()) != kPrefix) return {};
  const std::string_view name = s.substr(kPrefix.size());
  for (const Entry& e : kSigns)
    if (name == e.name) return {e.kind, e.shape};
  // The prefix alone marks a road sign: "sign_xyz" gets a bare board, not None, and so still
  // counts as painted.
  return {Kind::Board, Shape::Plain};
}

}  // namespace engine
