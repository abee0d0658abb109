#pragma once

// The window's sound: our own small mixer on one SDL2 audio device. The
// sources keep the authoritative state; this backend turns their plays,
// stops, pauses and one-shots into voices, follows each source's volume
// (with its mixer group and the listener), pitch and loop once a frame, and
// the device's callback adds the voices up (MixVoices).
//
// Threads: the game thread owns `voices_` and is the only one to change the
// voice lists, always with the device locked; the callback runs with the
// device locked by SDL and touches `mix_` alone. Clip samples are immutable
// and kept alive by `voices_`.
//
// With the dummy driver or no device, Open logs one line and the backend
// stays silent: every hook does nothing, and no clip is loaded, so clip
// lengths stay those of the data files, as in a headless run.

#include "platform/core/object.h"
#include "platform/core/subsystem.h"
#include "platform/desktop/audio_mix.h"
#include "platform/media/audio_backend.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioClipLibrary;
class AudioSource;

class SdlAudioBackend final : public AudioBackend, public Subsystem {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the default output device. False, with one log line, when there is
  // no device or the driver is "dummy".
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Reads every *.wav of the folder, converts it to the device's format and
  // registers it by file stem in the library, replacing a clip of that name.
  // A file that does not read is reported and skipped. Returns how many were
  // loaded; 0 while the device is closed.
  int LoadWavClips(const std::filesystem::path& dir, AudioClipLibrary& library);

  // Follows the sources once a frame (after the frame's destroys).
  void EndFrame() override { Sync(); }
  void Shutdown() override { Close(); }
  void Sync();

  void OnPlay(AudioSource& source) override;
  void OnStop(AudioSource& source) override;
  void OnPause(AudioSource& source) override;
  void OnUnPause(AudioSource& source) override;
  void OnOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;

  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    Ref<AudioSource> source;
    const AudioSource* key = nullptr;  // identity only, never dereferenced
    std::shared_ptr<const AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1.f;
  };

  static void Callback(void* self, std::uint8_t* stream, int length);
  // The clip with samples that plays for this one: the loaded clip of its
  // name when it is a length-only stand-in, else itself (through owner when
  // given); null when nothing can be heard.
  std::shared_ptr<const AudioClip> Playable(const AudioClip& clip, std::shared_ptr<const AudioClip> owner) const;
  void AddVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot, float volumeScale,
                double startSeconds);
  void RemoveVoicesOf(const AudioSource& source, bool mainOnly);
  void SetPaused(const AudioSource& source, bool paused);
  // Volume, pitch, loop and pause of one voice from its source.
  void Follow(const Voice& voice, MixVoice& mix) const;

  std::uint32_t device_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  std::vector<Voice> voices_;
  std::vector<MixVoice> mix_;  // same order as voices_
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> loaded_;
};

}  // namespace engine
