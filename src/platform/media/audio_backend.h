#pragma once

namespace engine {

class AudioClip;
class AudioSource;

// What a window's audio output hears from the sources. The sources keep the
// authoritative state (isPlaying, time); a backend only makes it audible and
// reads volume, pitch, loop and mixer group from the source as it plays.
// Headless there is none. Set it in MediaContext::audioBackend.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // The main clip starts at source.time() (after any PlayDelayed delay).
  virtual void OnPlay(AudioSource&) {}
  // The main clip and every one-shot of the source stop: Stop(), a new clip,
  // or the source being disabled or destroyed. A clip reaching its end sends
  // nothing; the backend's sound ends by itself.
  virtual void OnStop(AudioSource&) {}
  virtual void OnPause(AudioSource&) {}
  virtual void OnUnPause(AudioSource&) {}
  virtual void OnOneShot(AudioSource&, const AudioClip&, float /*volumeScale*/) {}
};

}  // namespace engine
