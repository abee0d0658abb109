/*
 * Runs a source's playback clock and tells the audio backend, when there is one, about starts,
 * stops and pauses. Play and PlayDelayed go through StartMain; Update then uses up the delay,
 * advances the position, ends or wraps the clip, and counts down the one-shots separately. Pause
 * and Stop act on the main clip and the one-shots together. A sound that reaches its end in Update
 * just drops out of the state, as OnStop is sent only from Stop.
 */
#include "platform/media/audio_source.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/audio_backend.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer_group.h"
#include "platform/media/media_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioBackend* AudioSource::Backend() { return MediaContext::Current().audioBackend; }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Stop also clears the one-shots, so a new clip silences them too. Setting the same clip again
  // returned above and leaves playback alone.
  if (HasSound() || paused_) Stop();
  clip_ = std::move(clip);
  time_ = 0.0;
}

bool AudioSource::CanPlay(const char* operation) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource::") + operation + " on '" + gameObject().name +
                 "': the source is disabled or its object inactive; enable it first");
    return false;
  }
  return true;
}

void AudioSource::StartMain(float delay) {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    Log::Warning("AudioSource::Play on '" + gameObject().name + "': no clip; set one with SetClip");
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  delay_ = std::isfinite(delay) ? std::max(0.f, delay) : 0.f;
  startFrame_ = Time::frameCount();
  // A delayed start is announced by Update instead, once the delay has run out.
  if (delay_ <= 0.0)
    if (AudioBackend* b = Backend()) b->OnPlay(*this);
}

void AudioSource::Play() { StartMain(0.f); }

void AudioSource::PlayDelayed(float seconds) { StartMain(seconds); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("AudioSource::PlayOneShot on '" + gameObject().name + "': the clip is null");
    return;
  }
  if (!std::isfinite(volumeScale) || volumeScale < 0.f) volumeScale = 0.f;
  if (clip->length() <= 0.f) return;
  // The backend is told first because the next line moves the clip into the list, after which it
  // could not be dereferenced.
  if (AudioBackend* b = Backend()) b->OnOneShot(*this, *clip, volumeScale);
  oneShots_.push_back(OneShot{std::move(clip), volumeScale, 0.f, Time::frameCount()});
  oneShots_.back().remaining = oneShots_.back().clip->length();
}

void AudioSource::Stop() {
  // Read before the state is cleared, so the backend hears a stop only when there was something to
  // stop.
  const bool hadSound = HasSound() || paused_;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  delay_ = 0.0;
  oneShots_.clear();
  if (hadSound)
    if (AudioBackend* b = Backend()) b->OnStop(*this);
}

void AudioSource::Pause() {
  if (paused_ || !HasSound()) return;
  paused_ = true;
  if (AudioBackend* b = Backend()) b->OnPause(*this);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioBackend* b = Backend()) b->OnUnPause(*this);
}

bool AudioSource::isPlaying() const { return !paused_ && HasSound(); }

void AudioSource::SetTime(float seconds) {
  if (!clip_ || std::isnan(seconds)) return;
  const float length = clip_->length();
  // The position stays strictly below the length, so seeking to the end does not already count as
  // finished: on a 2 s clip, 5 becomes the float just under 2.
  time_ = length > 0.f ? std::clamp(seconds, 0.f, std::nextafter(length, 0.f)) : 0.0;
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.f;
  const float groupGain = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.f;
  const float v = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  return v * groupGain * MediaContext::Current().listenerVolume;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (paused_ || !HasSound()) return;
  if (!ignoreListenerPause && MediaContext::Current().listenerPaused) return;
  const std::uint64_t frame = Time::frameCount();
  const double dt = Time::unscaledDeltaTime();
  const double rate = std::isnan(pitch) ? 0.0 : std::clamp(pitch, 0.f, 3.f);

  if (playing_ && startFrame_ != frame) {
    double step = dt;
    if (delay_ > 0.0) {
      // Only what is left of the frame after the delay moves the clip. With 0.01 s of delay and a
      // 0.016 s frame, the position ends at 0.006 at pitch 1. Pitch does not scale the delay
      // itself.
      const double waited = std::min(step, delay_);
      delay_ -= waited;
      step -= waited;
      if (delay_ <= 0.0)
        if (AudioBackend* b = Backend()) b->OnPlay(*this);
    }
    if (delay_ <= 0.0) {
      const double length = clip_ ? clip_->length() : 0.0;
      time_ += step * rate;
      if (time_ >= length) {
        if (loop && length > 0.0) {
          // The overshoot is kept so a loop does not drift: in a 2 s clip, 2.5 carries on from
          // 0.5, and a frame longer than the clip still lands inside it.
          time_ = std::fmod(time_, length);
        } else {
          playing_ = false;
          time_ = 0.0;
        }
      }
    }
  }

  for (OneShot& shot : oneShots_)
    if (shot.startFrame != frame) shot.remaining -= dt * rate;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0; });
}

}  // namespace engine
