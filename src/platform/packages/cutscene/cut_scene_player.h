#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/packages/cutscene/timeline.h"

#include <cstdint>

namespace engine {

enum class PlayState { Stopped, Playing, Paused };
// At the end: stop, stay on the last frame while still playing, or go round again.
enum class CutSceneWrapMode { None, Hold, Loop };
// Which clock moves the playhead: game time (follows the time scale), real
// time, or only Advance.
enum class CutSceneUpdateMode { GameTime, UnscaledGameTime, Manual };

// Plays a timeline on its object. Each Update it moves the playhead by the
// frame's time, evaluates every track there in track order, and then fires
// every marker the playhead passed, in time order (across tracks, then by
// track and by the order they were added), each once, also when one frame
// passes several. A marker exactly at the start fires on the first frame;
// one exactly at the end fires on the last. Markers are not fired by
// SetTime, which jumps. After a stop the playhead stays where it stopped.
//
// A marker's action may stop, restart or jump the player: the rest of that
// frame's markers are then dropped. A pause still lets them fire, since the
// playhead has passed them. Disabling the object stops
// playback; with playOnAwake it starts again from initialTime when enabled.
class CutScenePlayer : public Component {
 public:
  const char* KindName() const override { return "CutScenePlayer"; }

  Timeline timeline;
  bool playOnAwake = true;
  CutSceneWrapMode extrapolationMode = CutSceneWrapMode::None;
  CutSceneUpdateMode timeUpdateMode = CutSceneUpdateMode::GameTime;
  double initialTime = 0.0;

  Signal<> played;
  Signal<> paused;
  // On Stop, and when playback reaches the end with CutSceneWrapMode::None.
  Signal<> stopped;

  // From initialTime when stopped; on from a pause.
  void Play();
  void Pause();
  // Playing again from where a pause left it; nothing otherwise.
  void Resume();
  void Stop();

  PlayState state() const { return state_; }
  double time() const { return time_; }
  double duration() const { return timeline.duration(); }
  // Whether the last playback ran to the end rather than being stopped.
  bool reachedEnd() const { return reachedEnd_; }
  // Jumps without firing the markers on the way; clamped to 0..duration.
  void SetTime(double seconds);
  // Evaluates the tracks at the playhead now, firing nothing.
  void Evaluate();
  // Moves the playhead as a frame would (the Manual mode's clock).
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartTracks();
  void StopTracks();
  void EvaluateTracks(double at);
  // Fires the markers in the window, in time order; false when an action
  // stopped, restarted or jumped the playback.
  bool FireMarkers(double from, double to, bool includeFrom);
  bool Unchanged(std::uint64_t generation) const { return generation == generation_ && state_ == PlayState::Playing; }

  PlayState state_ = PlayState::Stopped;
  double time_ = 0.0;
  bool includeStart_ = false;  // the next window also covers the playhead itself
  bool reachedEnd_ = false;
  std::uint64_t generation_ = 0;  // changes at every Play from stopped, Stop and SetTime
};

}  // namespace engine
