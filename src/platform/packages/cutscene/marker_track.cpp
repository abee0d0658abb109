/*
 * Stores timed markers in the order they are added and reports the latest time as the track's end.
 * The AddMarker that takes an action builds on the plain one and then binds the action to
 * onReached.
 */
#include "platform/packages/cutscene/marker_track.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimelineMarker& MarkerTrack::AddMarker(std::string markerName, double time) {
  // A bad time is replaced, not refused, so the caller still gets a marker to bind.
  if (!std::isfinite(time) || time < 0.0) {
    Log::Error("MarkerTrack '" + name + "': marker '" + markerName + "' has no valid time; placing it at 0");
    time = 0.0;
  }
  TimelineMarker marker;
  marker.name = std::move(markerName);
  marker.time = time;
  markers_.push_back(std::move(marker));
  return markers_.back();
}

TimelineMarker& MarkerTrack::AddMarker(std::string markerName, double time, std::function<void()> action) {
  TimelineMarker& marker = AddMarker(std::move(markerName), time);
  // An empty function is not bound, as calling an empty std::function throws.
  if (action) marker.onReached.Add(std::move(action));
  return marker;
}

double MarkerTrack::EndTime() const {
  double end = 0.0;
  for (const TimelineMarker& m : markers_) end = std::max(end, m.time);
  return end;
}

}  // namespace engine
