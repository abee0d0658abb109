#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label. With richText on, colour tags in `text` colour parts of it (see
// RichText); PlainText() is what a player reads.
class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.f}; }
  const char* KindName() const override { return "Text"; }

  std::string text;
  std::string font;  // empty: the default font
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  // Drawn smaller, down to minFontSize, when the text would not fit its rect.
  bool bestFit = false;
  int minFontSize = 12;

  // The text without its tags (the text as written when richText is off).
  std::string PlainText() const;
  // The coloured runs to draw, in order.
  std::vector<TextRun> Runs() const;
};

}  // namespace engine
