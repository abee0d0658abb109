/*
 * Gives a label's plain string and coloured runs, parsing the tags afresh on every call.
 */
#include "platform/ui/text.h"

namespace engine {

std::string Text::PlainText() const { return richText ? RichText::Parse(text, color).plain : text; }

std::vector<TextRun> Text::Runs() const {
  if (richText) return RichText::Parse(text, color).runs;
  if (text.empty()) return {};
  return {TextRun{text, color}};
}

}  // namespace engine
