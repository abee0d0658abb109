#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn in one colour.
struct TextRun {
  std::string text;
  glm::vec4 color{1.f};
};

struct RichTextResult {
  std::string plain;           // the text without its tags
  std::vector<TextRun> runs;   // non-empty, neighbours differ in colour
};

// Colour tags of a text: <color=#RRGGBB>, <color=#RRGGBBAA> and named colours
// (<color=red>), closed by </color>, nested as a stack. The value may be
// quoted; names and hex digits ignore case.
//
// Markup that is not a well-formed colour tag (an unknown colour name, a bad
// hex value, a </color> with nothing open, a '<' never closed, any other tag)
// stays in the text as written, the way it shows on screen. A tag left open
// colours the text to its end.
class RichText {
 public:
  static RichTextResult Parse(std::string_view text, glm::vec4 baseColor);
  // "#RRGGBB", "#RRGGBBAA" or a colour name; nothing when it is neither.
  static std::optional<glm::vec4> ParseColor(std::string_view value);
};

}  // namespace engine
