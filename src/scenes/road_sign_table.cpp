/*
 * Turns the road sign data into a table with one entry per sign number, which can be used even
 * when the data is bad. RoadSigns loads the file on first use and hands it to ReadRoadSignTable,
 * which starts from plain boards and overwrites an entry only once all its fields have passed.
 * Problems are logged and reading goes on.
 */
#include "scenes/road_sign_table.h"

#include "platform/core/log.h"
#include "scenes/asset_paths.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace scenes {

namespace {

std::optional<SignBoard> BoardNamed(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string name = value.get<std::string>();
  if (name == "Turn") return SignBoard::Turn;
  if (name == "Warning") return SignBoard::Warning;
  if (name == "Information") return SignBoard::Information;
  return std::nullopt;
}

}  // namespace

RoadSignTable ReadRoadSignTable(const nlohmann::json& data, std::string_view file) {
  RoadSignTable table;
  std::array<bool, kRoadSignCount> seen{};
  const std::string where(file);
  // The contains test must come first: on a const json object, operator[] with an absent key is
  // undefined behaviour.
  const nlohmann::json* signs = data.is_object() && data.contains("signs") ? &data["signs"] : nullptr;
  if (!signs || !signs->is_array()) {
    engine::Log::Error(where + ": \"signs\" must be a list of signs; every sign shows a plain board");
    return table;
  }
  for (std::size_t i = 0; i < signs->size(); ++i) {
    const nlohmann::json& e = (*signs)[i];
    const std::string at = where + " signs[" + std::to_string(i) + "]";
    const bool numbered = e.is_object() && e.contains("sign") && e["sign"].is_number_integer();
    // The value -1 sends a missing or non-integer number into the range check below. Past that
    // check, e is known to be an object.
    const int sign = numbered ? e["sign"].get<int>() : -1;
    if (sign < 0 || sign >= kRoadSignCount) {
      engine::Log::Error(at + ": \"sign\" must be a sign number from 0 to " + std::to_string(kRoadSignCount - 1) +
                         "; the entry is skipped");
      continue;
    }
    const std::optional<SignBoard> board = e.contains("board") ? BoardNamed(e["board"]) : std::nullopt;
    if (!e.contains("sprite") || !e["sprite"].is_string() || !e.contains("message") || !e["message"].is_string() ||
        !board) {
      engine::Log::Error(at + ": needs a \"sprite\" and a \"message\" text and a \"board\" of Turn, Warning or "
                              "Information; the entry is skipped");
      continue;
    }
    // Only accepted entries are marked as seen, so a broken entry for sign 4 does not block a good
    // one later in the list.
    if (seen[static_cast<std::size_t>(sign)]) {
      engine::Log::Error(at + ": sign " + std::to_string(sign) + " is listed twice; the first one is kept");
      continue;
    }
    seen[static_cast<std::size_t>(sign)] = true;
    table[static_cast<std::size_t>(sign)] = {e["sprite"].get<std::string>(), e["message"].get<std::string>(), *board};
  }
  // A sign whose only entry was rejected is reported here as well.
  for (int sign = 0; sign < kRoadSignCount; ++sign)
    if (!seen[static_cast<std::size_t>(sign)])
      engine::Log::Error(where + ": sign " + std::to_string(sign) + " has no entry; it shows a plain board");
  return table;
}

const RoadSignTable& RoadSigns() {
  static const RoadSignTable table = [] {
    const std::optional<nlohmann::json> data = LoadDataFile(kRoadSignsFile);
    // Without data, a null json goes in, fails the list check and leaves all plain boards.
    return ReadRoadSignTable(data ? *data : nlohmann::json(), kRoadSignsFile);
  }();
  return table;
}

}  // namespace scenes
