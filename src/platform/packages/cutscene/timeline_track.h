#pragma once

#include <string>
#include <deque>

namespace engine {

struct TimelineMarker;

// One row of a timeline. The player tells each track when playback starts
// and stops, and evaluates it at the playhead every frame; marker tracks hand
// their markers to the player, which fires them in time order across tracks.
class TimelineTrack {
 public:
  explicit TimelineTrack(std::string trackName) : name(std::move(trackName)) {}
  virtual ~TimelineTrack() = default;
  TimelineTrack(const TimelineTrack&) = delete;
  TimelineTrack& operator=(const TimelineTrack&) = delete;

  std::string name;
  // A muted track is neither evaluated nor fires markers.
  bool muted = false;

  // Where the track's last clip or marker ends, in timeline seconds.
  virtual double EndTime() const = 0;
  virtual void OnPlay(double /*timelineDuration*/) {}
  virtual void Evaluate(double /*time*/) {}
  virtual void OnStop() {}
  virtual const std::deque<TimelineMarker>* Markers() const { return nullptr; }
};

}  // namespace engine
