#pragma once

#include "platform/packages/cutscene/timeline_track.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A cut scene's tracks. Its duration is the end of its last clip or marker,
// unless a fixed duration is set.
class Timeline {
 public:
  template <class T, class... A>
  T& AddTrack(A&&... args) {
    static_assert(std::is_base_of_v<TimelineTrack, T>, "a timeline holds tracks");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    tracks_.push_back(std::move(owned));
    return ref;
  }

  const std::vector<std::unique_ptr<TimelineTrack>>& tracks() const { return tracks_; }
  TimelineTrack* FindTrack(const std::string& name) const;

  // A negative value: the end of the last clip or marker.
  void SetFixedDuration(double seconds) { fixedDuration_ = seconds; }
  double duration() const;

 private:
  std::vector<std::unique_ptr<TimelineTrack>> tracks_;
  double fixedDuration_ = -1.0;
};

}  // namespace engine
