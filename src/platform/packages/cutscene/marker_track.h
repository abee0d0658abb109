#pragma once

#include "platform/packages/cutscene/timeline_marker.h"
#include "platform/packages/cutscene/timeline_track.h"

#include <deque>
#include <functional>
#include <string>

namespace engine {

// A track of markers. Markers keep the order they were added in; the player
// sorts what a frame reaches by time, so markers may be added in any order.
class MarkerTrack : public TimelineTrack {
 public:
  using TimelineTrack::TimelineTrack;

  // A marker at that time; bind its onReached, or pass the action here.
  TimelineMarker& AddMarker(std::string markerName, double time);
  TimelineMarker& AddMarker(std::string markerName, double time, std::function<void()> action);

  double EndTime() const override;
  const std::deque<TimelineMarker>* Markers() const override { return &markers_; }

 private:
  // A deque, so a reference from AddMarker stays good as more are added.
  std::deque<TimelineMarker> markers_;
};

}  // namespace engine
