#pragma once

// Parses JSON that comes from outside the program (driver lines, data files,
// remote answers, saves) with the limits every reader shares: no NUL byte, a
// bounded nesting depth, numbers that fit a double. It never throws; a refusal
// says why in one line, so the caller can log it and fall back.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for every file and command we write (they nest under ten
// levels), shallow enough that copying, dumping or destroying a value can
// never exhaust the stack.
inline constexpr int kMaxOutsideJsonDepth = 64;

struct OutsideJson {
  std::optional<nlohmann::json> value;  // set when the text was accepted
  std::string error;                    // why not, when it was refused
};

OutsideJson ParseOutsideJson(std::string_view text, int maxDepth = kMaxOutsideJsonDepth);

}  // namespace engine
