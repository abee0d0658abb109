/*
 * Looks up tracks by name and works out how long the timeline lasts.
 */
#include "platform/packages/cutscene/timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Of several tracks with the same name the first added is returned; null when none matches.
TimelineTrack* Timeline::FindTrack(const std::string& name) const {
  for (const auto& t : tracks_)
    if (t->name == name) return t.get();
  return nullptr;
}

double Timeline::duration() const {
  // 0 counts as a fixed duration, and a fixed one may be shorter than the tracks.
  if (fixedDuration_ >= 0.0 && std::isfinite(fixedDuration_)) return fixedDuration_;
  double end = 0.0;
  for (const auto& t : tracks_) end = std::max(end, t->EndTime());
  return end;
}

}  // namespace engine
