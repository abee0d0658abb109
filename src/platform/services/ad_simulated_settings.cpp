/*
 * Converts viewer behaviours to and from text; both functions must use the same strings to
 * round-trip, and parsing is exact, so "unknown" or different case gives nullopt.
 */
#include "platform/services/ad_simulated_settings.h"

namespace engine {

const char* AdViewerName(AdViewer viewer) {
  switch (viewer) {
    case AdViewer::Watch: return "watch";
    case AdViewer::CloseEarly: return "close_early";
    case AdViewer::FailToOpen: return "fail_to_open";
  }
  return "unknown";
}

std::optional<AdViewer> ParseAdViewer(std::string_view name) {
  if (name == "watch") return AdViewer::Watch;
  if (name == "close_early") return AdViewer::CloseEarly;
  if (name == "fail_to_open") return AdViewer::FailToOpen;
  return std::nullopt;
}

}  // namespace engine
