/*
 * Splits marked-up text into a tagless string and a list of coloured runs in a single
 * left-to-right scan. Parse keeps a stack of open colours and the start of the text not yet
 * emitted; on each accepted tag it emits the pending text in the colour in force and only then
 * changes the stack. ParseColor decides whether an opening tag is valid, so a bad value leaves the
 * markup in the output. For example, "a<color=red>b</color>c" gives "abc" and three runs, provided
 * the base colour is not red.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};

// Keep the size equal to the number of entries: a spare element would have an empty name, which an
// empty quoted value would match.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},     {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative values, which a plain char
  // above 127 can have.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

glm::vec4 FromBytes(unsigned r, unsigned g, unsigned b, unsigned a) {
  return glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) / 255.f;
}

std::string_view Unquote(std::string_view v) {
  // The length test stops a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Appends to the last run when the colour is the same, so runs stay minimal.
void Emit(RichTextResult& out, std::string_view text, glm::vec4 color) {
  if (text.empty()) return;
  out.plain.append(text);
  // Exact comparison works for parsed colours, since equal bytes give equal floats: "red" followed
  // by "#ff0000" becomes one run.
  if (!out.runs.empty() && out.runs.back().color == color)
    out.runs.back().text.append(text);
  else
    out.runs.push_back(TextRun{std::string(text), color});
}

}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // Allowing just 6 or 8 digits also keeps hex[i + 1] below within bounds.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so a six-digit colour is opaque: "#ff8000" gives 255, 128, 0, 255.
    std::array<unsigned, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]);
      const int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i / 2] = static_cast<unsigned>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  for (const NamedColor& c : kNamedColors)
    if (EqualsIgnoreCase(value, c.name)) return FromBytes((c.rgb >> 16) & 0xff, (c.rgb >> 8) & 0xff, c.rgb & 0xff, 255);
  return std::nullopt;
}

RichTextResult RichText::Parse(std::string_view text, glm::vec4 baseColor) {
  RichTextResult out;
  std::vector<glm::vec4> stack;
  const auto current = [&] { return stack.empty() ? baseColor : stack.back(); };
  constexpr std::string_view kOpen = "color=";
  constexpr std::string_view kClose = "/color";

  std::size_t plainStart = 0;  // start of the text not yet emitted
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // The nearest '>' may belong to a later tag. In "a < b <color=red>" the first '<' yields " b
    // <color=red", which is no tag, so the scan moves on one character and finds the real tag at
    // index 6.
    const std::size_t end = text.find('>', i + 1);
    if (end == std::string_view::npos) break;  // the rest is plain text
    const std::string_view inner = text.substr(i + 1, end - i - 1);
    bool isTag = false;
    if (EqualsIgnoreCase(inner, kClose)) {
      if (!stack.empty()) {
        // Emit before the pop, because the text in front of the closing tag still has the inner
        // colour.
        Emit(out, text.substr(plainStart, i - plainStart), current());
        stack.pop_back();
        isTag = true;
      }
    } else if (inner.size() > kOpen.size() && EqualsIgnoreCase(inner.substr(0, kOpen.size()), kOpen)) {
      if (const std::optional<glm::vec4> color = ParseColor(inner.substr(kOpen.size()))) {
        Emit(out, text.substr(plainStart, i - plainStart), current());
        stack.push_back(*color);
        isTag = true;
      }
    }
    if (isTag) {
      i = end + 1;
      plainStart = i;
    } else {
      ++i;  // not a tag: the '<' is text; a tag may still start after it
    }
  }
  // When the text ends with a tag, plainStart equals its length; substr then returns an empty
  // view, which Emit ignores.
  Emit(out, text.substr(plainStart), current());
  return out;
}

}  // namespace engine
