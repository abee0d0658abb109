#pragma once

#include "platform/core/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioBackend;
class AudioClip;
class AudioMixerGroup;

// Plays one clip at a time, plus any number of one-shots over it.
//
// The source keeps the playing state itself, so logic sees the same thing
// with or without a window: each Update advances the position by the real
// (unscaled) frame time times the pitch, so a game paused by a time scale of
// 0 keeps its music. A loop wraps; anything else stops at the clip's end and
// its position goes back to 0. A sound started during a frame starts moving
// in the next one, whatever the update order. The listener's pause holds
// every source that does not ignore it.
//
// isPlaying is true while the main clip plays (a PlayDelayed clip counts from
// the call) or a one-shot sounds, and false while paused. Play restarts the
// clip from the start, even when paused; UnPause resumes.
class AudioSource : public Component {
 public:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.f;
    double remaining = 0.0;  // seconds of clip left, at pitch 1
    std::uint64_t startFrame = 0;
  };

  const char* KindName() const override { return "AudioSource"; }

  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // playback rate 0..3; 0 holds the sound where it is
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays the clip each time the source becomes enabled
  bool ignoreListenerPause = false;
  float spatialBlend = 0.f;  // 0 flat, 1 fully positioned in the world
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops whatever the source was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  void Play();
  // Negative delays count as 0. The delay runs in real time, held by pauses.
  void PlayDelayed(float seconds);
  // Plays the clip once over whatever the source plays; Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Position in the main clip, in seconds.
  float time() const { return static_cast<float>(time_); }
  // Clamped into the clip; ignored without a clip or for a value that is not a number.
  void SetTime(float seconds);
  float delayRemaining() const { return static_cast<float>(delay_); }
  const std::vector<OneShot>& oneShots() const { return oneShots_; }

  // What a window plays the main clip at: volume x mixer group gain x
  // listener volume; 0 when muted.
  float EffectiveVolume() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool CanPlay(const char* operation) const;
  void StartMain(float delay);
  bool HasSound() const { return playing_ || !oneShots_.empty(); }
  static AudioBackend* Backend();

  std::shared_ptr<AudioClip> clip_;
  bool playing_ = false;  // main clip started or waiting on its delay
  bool paused_ = false;
  double time_ = 0.0;  // doubles, so long plays sum frame times exactly enough
  double delay_ = 0.0;
  std::uint64_t startFrame_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
