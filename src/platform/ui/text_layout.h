#pragma once

// How a label's text sits in its box: words wrapped at the box's width, and
// for a best-fit label the size stepped down to its smallest until every
// line fits the width and all of them the height. Measured by whatever font
// the caller has (the window's, or a test's copy of it).

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

class Text;

// A font's measures at a pixel size.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width in pixels of one line of text.
  virtual int Measure(const std::string& text, int pixelSize) = 0;
  virtual int LineHeight(int pixelSize) = 0;
};

struct TextSegment {
  std::string text;  // a word or a single space
  glm::vec4 color{1.f};
  int width = 0;
};
using TextLine = std::vector<TextSegment>;

int LineWidth(const TextLine& line);

struct TextLayout {
  int pixelSize = 0;
  std::vector<TextLine> lines;
  bool fits = false;  // every line within the width, all of them within the height
};

// The text laid out in a box of `boxPixels` at `scale` screen pixels per canvas unit.
TextLayout LayOutText(const Text& text, float scale, glm::vec2 boxPixels, TextMeasure& measure);

}  // namespace engine
