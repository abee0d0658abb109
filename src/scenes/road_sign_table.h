#pragma once

// The road signs by sign number, from data/road_signs.json: the picture, the
// pop-up's line under it and the board that stands by the road.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>

namespace scenes {

enum class SignBoard { Turn, Warning, Information };

struct RoadSignEntry {
  std::string sprite = "sign_board";  // a plain board for a sign the table misses
  std::string message;
  SignBoard board = SignBoard::Warning;
};

inline constexpr int kRoadSignCount = 13;
using RoadSignTable = std::array<RoadSignEntry, kRoadSignCount>;

inline constexpr const char* kRoadSignsFile = "data/road_signs.json";

// Reads the table; a bad or missing entry is logged with its field and
// keeps a plain board without a line.
RoadSignTable ReadRoadSignTable(const nlohmann::json& data, std::string_view file);
// The game's table, read from its file the first time it is asked for.
const RoadSignTable& RoadSigns();

}  // namespace scenes
