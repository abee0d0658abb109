/*
 * Answers each share request by keeping it whole in a list in memory and writing a shortened debug
 * line about it.
 */
#include "platform/services/recording_share_sheet.h"

#include "platform/core/log.h"

namespace engine {

namespace {

std::string Shorten(const std::string& text) {
  constexpr std::size_t kShown = 120;
  // A text of 121 bytes is logged as its first 120 and three dots.
  return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

}  // namespace

void RecordingShareSheet::ShareText(const std::string& subject, const std::string& text,
                                    const std::string& chooserTitle) {
  shares_.push_back({subject, text, chooserTitle});
  Log::Debug("share: \"" + Shorten(subject) + "\": " + Shorten(text) + " (no share sheet on this system)");
}

}  // namespace engine
