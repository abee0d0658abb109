#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Text rules of the remote settings: keys compare in lower case, values are
// read trimmed, and typed values parse the way the settings handler checks them.
class RemoteValueText {
 public:
  // ASCII lower case; other bytes are kept as they are.
  static std::string Lower(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  // Without the white space around it.
  static std::string Trim(std::string_view text);

  // "true" or "false" in any case, white space around allowed; nothing else.
  static std::optional<bool> ParseBool(std::string_view text);
  // A finite decimal number ("30", "-1.5", "2e3"), white space around allowed.
  static std::optional<double> ParseNumber(std::string_view text);

  // "True" or "False": the only texts a boolean setting ever holds.
  static std::string BoolText(bool value);
  // The shortest text that reads back as the same number ("30", "0.5").
  static std::string NumberText(double value);
};

}  // namespace game
