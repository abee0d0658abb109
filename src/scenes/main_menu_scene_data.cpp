// Reading the garage's bus list (main_menu_scene.h).

#include "scenes/main_menu_scene.h"

#include "platform/core/log.h"
#include "scenes/asset_paths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace scenes {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxBuses = 32;
constexpr std::size_t kMaxNameLength = 40;
constexpr int kMaxPrice = 10'000'000;

// The index is the position in the file, not in the result, so skipped entries still count: the
// third entry is reported as "data/buses.json: buses[2]".
std::string Where(std::size_t index) { return std::string(kBusesFile) + ": buses[" + std::to_string(index) + "]"; }

bool ReadName(const json& entry, std::string& out) {
  if (!entry.contains("name") || !entry["name"].is_string()) return false;
  const std::string name = entry["name"].get<std::string>();
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // Read as unsigned char because a signed one would make UTF-8 bytes above 0x7f negative, and the
  // test against 0x20 would refuse them.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  out = name;
  return true;
}

bool ReadUnit(const json& value, float& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  // The range is tested in double, before narrowing, so 1.00000001 is refused and not rounded to
  // 1. On failure the output keeps its old value.
  if (!std::isfinite(v) || v < 0.0 || v > 1.0) return false;
  out = static_cast<float>(v);
  return true;
}

bool ReadPaint(const json& entry, glm::vec4& out) {
  if (!entry.contains("color") || !entry["color"].is_array()) return false;
  const json& c = entry["color"];
  if (c.size() != 3 && c.size() != 4) return false;
  // Starting from ones gives a three-number colour full alpha: [0.2, 0.4, 0.6] becomes (0.2, 0.4,
  // 0.6, 1). The local copy keeps a failure halfway from leaving a half-read paint.
  glm::vec4 paint{1.f};
  for (std::size_t i = 0; i < c.size(); ++i)
    if (!ReadUnit(c[i], paint[static_cast<glm::length_t>(i)])) return false;
  out = paint;
  return true;
}

// The entry as a bus, or nullopt with the reason logged.
std::optional<BusDefinition> ReadBus(const json& entry, std::size_t index) {
  auto bad = [index](const char* what) {
    engine::Log::Error(Where(index) + ": " + what + "; skipping this bus");
    return std::nullopt;
  };
  if (!entry.is_object()) return bad("expected an object");
  BusDefinition bus;
  if (!ReadName(entry, bus.name)) return bad("'name' must be a text of one line, 1 to 40 characters");
  // A missing price becomes JSON null, which fails the integer test below, so it is refused like a
  // wrong type. A price written as 100.0 is refused too.
  const json& price = entry.contains("price") ? entry["price"] : json();
  // The limits are checked in 64 bits first, so the later conversion to int cannot overflow.
  if (!price.is_number_integer() || price.get<std::int64_t>() < 0 || price.get<std::int64_t>() > kMaxPrice)
    return bad("'price' must be a whole number of coins from 0 to 10000000");
  bus.price = price.get<int>();
  // All four ratings are required; the 0.5 defaults of BusDefinition do not stand in for a missing
  // one.
  for (auto [key, field] : {std::pair{"speed", &bus.speed}, std::pair{"brake", &bus.brake},
                            std::pair{"handling", &bus.handling}, std::pair{"controls", &bus.controls}})
    if (!entry.contains(key) || !ReadUnit(entry[key], *field)) return bad("the ratings must be numbers from 0 to 1");
  if (!ReadPaint(entry, bus.paint)) return bad("'color' must be 3 or 4 numbers from 0 to 1");
  return bus;
}

}  // namespace

// The result is never empty, which BuildMainMenuScene relies on when it takes front().
std::vector<BusDefinition> ReadBusList(const json& data) {
  std::vector<BusDefinition> buses;
  if (!data.is_object() || !data.contains("buses") || !data["buses"].is_array()) {
    engine::Log::Error(std::string(kBusesFile) + ": expected an object with a 'buses' list; using the built-in bus");
    return {BusDefinition{}};
  }
  const json& list = data["buses"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (buses.size() == kMaxBuses) {
      engine::Log::Error(std::string(kBusesFile) + ": more than 32 buses; the rest are left out");
      break;
    }
    if (std::optional<BusDefinition> bus = ReadBus(list[i], i)) buses.push_back(*bus);
  }
  if (buses.empty()) {
    engine::Log::Error(std::string(kBusesFile) + ": no usable bus; using the built-in bus");
    return {BusDefinition{}};
  }
  // This runs after bad entries are dropped: if buses[0] is skipped, buses[1] becomes the first
  // bus and loses its price.
  if (buses.front().price != 0) {
    engine::Log::Warning(std::string(kBusesFile) + ": the first bus is always owned; its price is taken as 0");
    buses.front().price = 0;
  }
  return buses;
}

const std::vector<BusDefinition>& BusListData() {
  // The static is filled on the first call, so later edits to the file go unnoticed, and the
  // returned reference stays valid between calls.
  static const std::vector<BusDefinition> buses = [] {
    const std::optional<json> file = LoadDataFile(kBusesFile);
    return file ? ReadBusList(*file) : std::vector<BusDefinition>{BusDefinition{}};
  }();
  return buses;
}

}  // namespace scenes
