/*
 * Converts between text and typed values independently of the locale: letters and spaces are
 * compared as ASCII, and numbers go through from_chars and to_chars, which use a decimal point.
 * The parsers trim first and return nullopt unless the whole text fits, so bad text differs from
 * false or 0.
 */
#include "state/remote_value_text.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string RemoteValueText::Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

bool RemoteValueText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

std::string RemoteValueText::Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::optional<bool> RemoteValueText::ParseBool(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (EqualsIgnoreCase(trimmed, "true")) return true;
  if (EqualsIgnoreCase(trimmed, "false")) return false;
  return std::nullopt;
}

std::optional<double> RemoteValueText::ParseNumber(std::string_view text) {
  std::string trimmed = Trim(text);
  std::string_view digits = trimmed;
  // from_chars takes no leading plus, so one is dropped: "+5" reads as 5. "+-5" and a lone "+"
  // keep theirs and fail.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end test rejects "30s", where parsing stops after 30; isfinite rejects "inf" and "nan",
  // which from_chars accepts.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string RemoteValueText::BoolText(bool value) { return value ? "True" : "False"; }

std::string RemoteValueText::NumberText(double value) {
  // The shortest form of a double needs at most 24 characters, so this has room to spare.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace game
