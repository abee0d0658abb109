/*
 * Drives a timeline's playhead through play, pause and stop. Update feeds the chosen clock to
 * Advance, which moves time_, evaluates the unmuted tracks and then fires the markers passed.
 * Tracks, markers and signal handlers can call back into the player in the middle of this. Code
 * that calls out therefore saves generation_ first and gives up its remaining work if the value
 * has changed.
 */
#include "platform/packages/cutscene/cut_scene_player.h"

#include "platform/core/engine.h"
#include "platform/packages/cutscene/timeline_marker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A marker with its sort keys; track and index break ties, so markers at equal times fire in a
// fixed order.
struct DueMarker {
  double time;
  std::size_t track;
  std::size_t index;
  const TimelineMarker* marker;
};

}  // namespace

void CutScenePlayer::Play() {
  if (state_ == PlayState::Playing) return;
  if (state_ == PlayState::Paused) {
    Resume();
    return;
  }
  ++generation_;
  state_ = PlayState::Playing;
  reachedEnd_ = false;
  time_ = std::clamp(std::isfinite(initialTime) ? initialTime : 0.0, 0.0, duration());
  // A window normally leaves out its start, so without this a marker exactly at initialTime would
  // be missed.
  includeStart_ = true;
  const std::uint64_t generation = generation_;
  StartTracks();
  EvaluateTracks(time_);
  // A track may have stopped, paused or jumped the player during the first evaluation; played is
  // then not announced.
  if (Unchanged(generation)) played.Invoke();
}

void CutScenePlayer::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused.Invoke();
}

void CutScenePlayer::Resume() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  played.Invoke();
}

void CutScenePlayer::Stop() {
  if (state_ == PlayState::Stopped) return;
  // Set before the tracks are called: if one disables this object, OnDisable calls Stop again, and
  // that call returns at once.
  state_ = PlayState::Stopped;
  ++generation_;
  StopTracks();
  stopped.Invoke();
}

void CutScenePlayer::SetTime(double seconds) {
  time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, duration());
  includeStart_ = false;
  // Tells an Advance already under way to drop the rest of its markers.
  ++generation_;
  if (state_ != PlayState::Stopped) EvaluateTracks(time_);
}

void CutScenePlayer::Evaluate() {
  if (state_ != PlayState::Stopped) EvaluateTracks(time_);
}

void CutScenePlayer::Advance(double seconds) {
  if (state_ != PlayState::Playing) return;
  // A bad step counts as 0, which still evaluates the tracks and can fire a marker at the start.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  const std::uint64_t generation = generation_;
  const double length = duration();
  const double from = time_;
  const bool includeFrom = includeStart_;
  // Cleared before anything is called, since an action that restarts the player sets it again for
  // the new playback.
  includeStart_ = false;
  const double to = from + seconds;

  // With length 10, a step of 3 from 9 lands on 2 and fires the markers after 9 up to 10, then
  // those from 0 to 2. Whole extra rounds are dropped: a step of 23 also lands on 2 and fires the
  // same markers once.
  if (to >= length && extrapolationMode == CutSceneWrapMode::Loop && length > 0.0) {
    // The rest of this round, then the start of the next one.
    time_ = std::fmod(to - length, length);
    EvaluateTracks(time_);
    if (!Unchanged(generation)) return;
    if (!FireMarkers(from, length, includeFrom)) return;
    FireMarkers(0.0, time_, true);
    return;
  }

  time_ = std::min(to, length);
  EvaluateTracks(time_);
  if (!Unchanged(generation)) return;
  if (!FireMarkers(from, time_, includeFrom)) return;
  // The state is checked again because FireMarkers returns true after a pause. A player paused on
  // its last frame stays paused, and an Advance after Resume can then end it.
  if (time_ >= length && extrapolationMode == CutSceneWrapMode::None && state_ == PlayState::Playing) {
    // Set before Stop, so handlers of stopped can already read it.
    reachedEnd_ = true;
    Stop();
  }
}

void CutScenePlayer::OnEnable() {
  if (playOnAwake) Play();
}

void CutScenePlayer::OnDisable() { Stop(); }

void CutScenePlayer::Update() {
  const Engine* engine = Engine::Current();
  if (!engine) return;
  switch (timeUpdateMode) {
    case CutSceneUpdateMode::GameTime: Advance(engine->time.deltaTime); break;
    case CutSceneUpdateMode::UnscaledGameTime: Advance(engine->time.unscaledDeltaTime); break;
    case CutSceneUpdateMode::Manual: break;
  }
}

void CutScenePlayer::StartTracks() {
  const double length = duration();
  for (const auto& track : timeline.tracks())
    if (!track->muted) track->OnPlay(length);
}

void CutScenePlayer::StopTracks() {
  for (const auto& track : timeline.tracks())
    if (!track->muted) track->OnStop();
}

// Stops early when a track stops, restarts or jumps the player, since `at` may no longer be the
// playhead. A pause does not cut it short.
void CutScenePlayer::EvaluateTracks(double at) {
  const std::uint64_t generation = generation_;
  for (const auto& track : timeline.tracks()) {
    if (track->muted) continue;
    track->Evaluate(at);
    // A track may have switched off this player's own object.
    if (generation != generation_ || state_ == PlayState::Stopped) return;
  }
}

bool CutScenePlayer::FireMarkers(double from, double to, bool includeFrom) {
  // Collected before any action runs, so a marker added by an action does not join this window.
  std::vector<DueMarker> due;
  const auto& tracks = timeline.tracks();
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (tracks[t]->muted) continue;
    const std::deque<TimelineMarker>* markers = tracks[t]->Markers();
    if (!markers) continue;
    for (std::size_t i = 0; i < markers->size(); ++i) {
      const TimelineMarker& m = (*markers)[i];
      const bool after = includeFrom ? m.time >= from : m.time > from;
      if (after && m.time <= to) due.push_back({m.time, t, i, &m});
    }
  }
  std::sort(due.begin(), due.end(), [](const DueMarker& a, const DueMarker& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.track != b.track) return a.track < b.track;
    return a.index < b.index;
  });
  const std::uint64_t generation = generation_;
  for (const DueMarker& d : due) {
    // A copy: the action may rebind the marker it was called from.
    Signal<> onReached = d.marker->onReached;
    onReached.Invoke();
    // A pause keeps the markers this frame has already passed.
    if (generation != generation_ || state_ == PlayState::Stopped) return false;
  }
  return true;
}

}  // namespace engine
