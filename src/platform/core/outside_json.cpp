#include "platform/core/outside_json.h"

#include <cmath>

namespace engine {
namespace {

// A first pass that only counts nesting, so a deep text is refused before a
// value of that depth ever exists. The parse itself keeps its own stack on the
// heap; what overflows are the recursive copies and dumps of a deep value.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t value, const string_t&) override {
    if (std::isfinite(value)) return true;
    error = "a number is out of range";
    return false;
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    // 406 is the library's number overflow, which it reports as a parse error.
    error = e.id == 406 ? "a number is out of range at byte " + std::to_string(position) : std::string(e.what());
    return false;
  }

  std::string error;

 private:
  bool Enter() {
    if (++depth_ <= maxDepth_) return true;
    error = "it nests deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  int maxDepth_;
  int depth_ = 0;
};

// The parser's message quotes the last token it read, which can be as long as
// the text: keep a refusal one short, printable line.
std::string ShortReason(std::string text) {
  constexpr std::size_t kMaxReason = 200;
  if (text.size() > kMaxReason) {
    text.resize(kMaxReason);
    text += "...";
  }
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

}  // namespace

OutsideJson ParseOutsideJson(std::string_view text, int maxDepth) {
  OutsideJson out;
  if (text.find('\0') != std::string_view::npos) {
    out.error = "it holds a NUL byte";
    return out;
  }
  DepthCheck check(maxDepth);
  bool accepted = false;
  try {
    accepted = nlohmann::json::sax_parse(text.begin(), text.end(), &check);
  } catch (const nlohmann::json::exception& e) {
    out.error = ShortReason(e.what());
    return out;
  }
  if (!accepted) {
    out.error = check.error.empty() ? "it cannot be parsed" : ShortReason(check.error);
    return out;
  }
  try {
    out.value = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    out.error = ShortReason(e.what());
    out.value.reset();
  }
  return out;
}

}  // namespace engine
