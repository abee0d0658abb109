/*
 * Turns a label into lines of measured words for a box. LayOutText scales the font size to pixels,
 * has Wrap break the coloured runs into lines and Fits check the result. A best-fit label repeats
 * both at smaller sizes, since a new size changes the word widths and so the breaks.
 */
#include "platform/ui/text_layout.h"

#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A pixel of slack, for sizes rounded on the way to the screen.
constexpr float kSlack = 1.f;

// Breaks the runs into words and lays them out in lines that fit the width.
void Wrap(const Text& text, int px, float boxWidth, TextMeasure& measure, std::vector<TextLine>& lines) {
  // Starting with one empty line makes an empty label still take a line's height.
  lines.assign(1, TextLine{});
  const int spaceWidth = measure.Measure(" ", px);
  for (const TextRun& run : text.Runs()) {
    std::size_t start = 0;
    while (start <= run.text.size()) {
      std::size_t end = run.text.find_first_of(" \n", start);
      if (end == std::string::npos) end = run.text.size();
      const std::string word = run.text.substr(start, end - start);
      if (!word.empty()) {
        const int w = measure.Measure(word, px);
        const int used = LineWidth(lines.back());
        // An empty line never breaks, so a word wider than the box stays whole on its own line and
        // Fits fails. In a 100 pixel box with 60 used, a 41 pixel word stays and a 42 pixel one
        // moves down.
        if (used > 0 && static_cast<float>(used + w) > boxWidth + kSlack) lines.emplace_back();
        lines.back().push_back({word, run.color, w});
      }
      if (end >= run.text.size()) break;
      if (run.text[end] == '\n')
        lines.emplace_back();
      else if (!lines.back().empty())
        lines.back().push_back({" ", run.color, spaceWidth});
      start = end + 1;
    }
  }
  // Spaces left at a line's end would count towards its width in Fits.
  for (TextLine& line : lines)
    while (!line.empty() && line.back().text == " ") line.pop_back();
}

bool Fits(const std::vector<TextLine>& lines, int px, glm::vec2 box, TextMeasure& measure) {
  if (static_cast<float>(measure.LineHeight(px)) * static_cast<float>(lines.size()) > box.y + kSlack) return false;
  for (const TextLine& line : lines)
    if (static_cast<float>(LineWidth(line)) > box.x + kSlack) return false;
  return true;
}

}  // namespace

int LineWidth(const TextLine& line) {
  int w = 0;
  for (const TextSegment& s : line) w += s.width;
  return w;
}

TextLayout LayOutText(const Text& text, float scale, glm::vec2 boxPixels, TextMeasure& measure) {
  TextLayout layout;
  const glm::vec2 box{std::max(1.f, boxPixels.x), std::max(0.f, boxPixels.y)};
  layout.pixelSize = std::max(4, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
  Wrap(text, layout.pixelSize, box.x, measure, layout.lines);
  layout.fits = Fits(layout.lines, layout.pixelSize, box, measure);
  if (text.bestFit) {
    const int smallest = std::max(4, static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * scale)));
    while (layout.pixelSize > smallest && !layout.fits) {
      // Truncation takes off at least a pixel, so the loop ends. From 16 with a smallest of 13 it
      // tries 14, then 13, because 12 is raised.
      layout.pixelSize = std::max(smallest, static_cast<int>(static_cast<float>(layout.pixelSize) * 0.9f));
      Wrap(text, layout.pixelSize, box.x, measure, layout.lines);
      layout.fits = Fits(layout.lines, layout.pixelSize, box, measure);
    }
  }
  return layout;
}

}  // namespace engine
