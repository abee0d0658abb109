/*
 * Opens a float output device, converts wav files to its format and keeps the playing sounds in
 * two parallel lists: one owns the source and clip references, the other holds the plain numbers
 * the callback mixes. A play or one-shot is first resolved to a clip with samples and then
 * appended to both lists; Sync refreshes each entry from its source and drops the finished ones.
 * Index i means the same sound in both lists, so they are changed in pairs. Open has to succeed
 * before LoadWavClips, because the conversion targets the rate and channel count the device
 * returned.
 */
#include "platform/desktop/sdl_audio_backend.h"

#include "platform/core/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_clip_library.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_context.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr int kWantedFrequency = 44100;
constexpr int kWantedChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

// Holds the device's lock for a scope; the callback does not run meanwhile.
class DeviceLock {
 public:
  // Device 0 means that none is open, so locking and unlocking are both skipped for it.
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  // A copy would unlock the device a second time when it goes out of scope.
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Compares without regard to case, so "HORN.WAV" counts too. The lambda takes an unsigned char
// because tolower is undefined for negative values.
bool IsWav(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav";
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

// Each failure after the subsystem has started quits it again, so device_ is non-zero only while
// this object holds the subsystem, and Close can rely on that one test.
bool SdlAudioBackend::Open() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); playing without sound");
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  // The dummy driver opens without error but plays nothing, so it is handled like a missing
  // device.
  if (driver && std::string_view(driver) == "dummy") {
    Log::Warning("Audio: the SDL audio driver is 'dummy'; playing without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedFrequency;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kWantedChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioBackend::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Float samples always (SDL converts for the hardware); rate and channel
  // count as the device likes them, and the clips are converted to those.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0 || obtained.channels < 1 || obtained.freq < 1) {
    Log::Warning(std::string("Audio: no output device (") + SDL_GetError() + "); playing without sound");
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = device;
  frequency_ = obtained.freq;
  channels_ = obtained.channels;
  Log::Debug("Audio: " + std::string(driver ? driver : "?") + " device at " + std::to_string(frequency_) + " Hz, " +
             std::to_string(channels_) + " channels");
  // SDL opens a device paused. Starting it last means the callback cannot run before channels_ is
  // set.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Reached from both Shutdown and the destructor; the second call finds device_ at 0 and returns.
void SdlAudioBackend::Close() {
  if (!device_) return;
  MediaContext& media = MediaContext::Current();
  // Unregisters only itself, so a different backend set in the meantime stays in place.
  if (media.audioBackend == this) media.audioBackend = nullptr;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The callback can no longer run, so the lists are cleared without the lock.
  mix_.clear();
  voices_.clear();
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  // SDL gives the length in bytes: 1024 stereo frames arrive as 8192 bytes, which makes 2048
  // floats.
  const std::size_t count = static_cast<std::size_t>(std::max(length, 0)) / sizeof(float);
  MixVoices(backend->mix_, std::span<float>(reinterpret_cast<float*>(stream), count), backend->channels_);
}

int SdlAudioBackend::LoadWavClips(const std::filesystem::path& dir, AudioClipLibrary& library) {
  if (!device_) return 0;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code overloads report a missing or unreadable folder through ec instead of throwing.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsWav(it->path())) files.push_back(it->path());
  if (ec) {
    Log::Warning("Audio: cannot list the sound folder '" + dir.string() + "' (" + ec.message() +
                 "); playing without sound files");
    return 0;
  }
  // Directory order is unspecified. Sorting makes it repeatable which file wins when two share a
  // stem: "a.WAV" sorts before "a.wav", so the latter replaces it in loaded_.
  std::sort(files.begin(), files.end());

  int loaded = 0;
  for (const std::filesystem::path& file : files) {
    const std::string name = file.stem().string();
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) {
      Log::Warning("Audio: cannot read '" + file.string() + "' (" + SDL_GetError() + "); '" + name +
                   "' stays silent");
      continue;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels_), frequency_) < 0 ||
        bytes == 0) {
      Log::Warning("Audio: cannot convert '" + file.string() + "' (" + (bytes ? SDL_GetError() : "no samples") +
                   "); '" + name + "' stays silent");
      SDL_FreeWAV(buffer);
      continue;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result: with a
    // len_mult of 4, a 1000 byte file gets 4000 bytes.
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("Audio: cannot convert '" + file.string() + "' (" + SDL_GetError() + "); '" + name +
                   "' stays silent");
      continue;
    }
    // len_cvt is filled in by the conversion; a file already in the device's format skips that
    // step and keeps its own length.
    const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The division drops trailing bytes that do not fill a float: 4098 bytes give 1024 samples.
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    auto clip = AudioClip::CreateFromSamples(name, std::move(samples), channels_, frequency_);
    // This reference is what Playable later finds by name when a clip has a length but no samples.
    loaded_[name] = clip;
    library.Add(clip);
    ++loaded;
  }
  Log::Debug("Audio: loaded " + std::to_string(loaded) + " of " + std::to_string(files.size()) + " sound files from " +
             dir.string());
  return loaded;
}

std::shared_ptr<const AudioClip> SdlAudioBackend::Playable(const AudioClip& clip,
                                                           std::shared_ptr<const AudioClip> owner) const {
  if (!clip.hasSamples()) {
    // No loaded file of that name means null, and the callers then add no voice.
    auto it = loaded_.find(clip.name());
    return it != loaded_.end() ? it->second : nullptr;
  }
  if (owner) return owner;
  // A one-shot of a clip made by code with its own samples: the voice needs
  // an owner to keep the samples alive, so it plays a copy.
  return std::make_shared<const AudioClip>(clip);
}

// The clip must not be null. The entry is filled in completely before the lock is taken, so the
// callback is held up only for the two appends.
void SdlAudioBackend::AddVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                               float volumeScale, double startSeconds) {
  Voice voice{Ref<AudioSource>(&source), &source, std::move(clip), oneShot, volumeScale};
  MixVoice mix;
  // This raw pointer stays valid after the voice is moved into voices_, since the move passes on
  // the clip reference and leaves the samples where they are.
  mix.samples = voice.clip->samples().data();
  mix.channels = voice.clip->channels();
  mix.frameCount = voice.clip->samples().size() / static_cast<std::size_t>(mix.channels);
  // The position counts frames of the clip: 0.5 s into a 44100 Hz clip is frame 22050. A negative
  // start becomes 0.
  mix.position = std::max(0.0, startSeconds) * voice.clip->frequency();
  Follow(voice, mix);
  // Follow sets only the target gain, so the applied gain of a new voice is made equal to it here.
  mix.appliedGain = mix.gain;
  // The lock also covers a reallocation by push_back, which would otherwise move mix_ while the
  // callback reads it.
  DeviceLock lock(device_);
  voices_.push_back(std::move(voice));
  mix_.push_back(mix);
}

void SdlAudioBackend::RemoveVoicesOf(const AudioSource& source, bool mainOnly) {
  DeviceLock lock(device_);
  // Runs backwards so that an erase does not shift the entries still to be visited.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].key != &source || (mainOnly && voices_[i].oneShot)) continue;
    // This may release the last owner of samples that the mix entry still points to; holding the
    // lock over both erases keeps the callback from reading them in between.
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    mix_.erase(mix_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Covers the main clip and the one-shots, and is heard from the next callback on instead of
// waiting for Sync, which derives the flag from the source again.
void SdlAudioBackend::SetPaused(const AudioSource& source, bool paused) {
  DeviceLock lock(device_);
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].key == &source) mix_[i].paused = paused;
}

// A voice whose source reference has become null is only marked finished; removing it is left to
// Sync.
void SdlAudioBackend::Follow(const Voice& voice, MixVoice& mix) const {
  const AudioSource* source = voice.source.get();
  if (!source) {
    mix.finished = true;
    return;
  }
  mix.gain = source->EffectiveVolume() * voice.volumeScale;
  // Negative pitch is clamped to 0, so a voice does not play backwards; NaN is caught first
  // because clamp would let it through.
  const float pitch = std::isnan(source->pitch) ? 0.f : std::clamp(source->pitch, 0.f, 3.f);
  // The step is in clip frames per output frame: a 22050 Hz clip on a 44100 Hz device advances 0.5
  // at pitch 1 and 1.0 at pitch 2.
  mix.step = static_cast<double>(pitch) * voice.clip->frequency() / std::max(frequency_, 1);
  mix.loop = !voice.oneShot && source->loop;
  mix.paused = source->isPaused() || (MediaContext::Current().listenerPaused && !source->ignoreListenerPause);
}

// Follow never clears the finished flag, so an entry that is already marked is removed in this
// pass together with those whose source is gone.
void SdlAudioBackend::Sync() {
  if (!device_) return;
  DeviceLock lock(device_);
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Follow(voices_[i], mix_[i]);
    if (!mix_[i].finished) continue;
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    mix_.erase(mix_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SdlAudioBackend::OnPlay(AudioSource& source) {
  if (!device_) return;
  // Removing the old main voice first keeps a restarted source from sounding twice; its one-shots
  // play on. This happens even when the source has no clip now.
  RemoveVoicesOf(source, true);
  if (!source.clip()) return;
  if (auto clip = Playable(*source.clip(), source.clip())) AddVoice(source, std::move(clip), false, 1.f, source.time());
}

void SdlAudioBackend::OnStop(AudioSource& source) {
  if (device_) RemoveVoicesOf(source, false);
}

void SdlAudioBackend::OnPause(AudioSource& source) {
  if (device_) SetPaused(source, true);
}

void SdlAudioBackend::OnUnPause(AudioSource& source) {
  if (device_) SetPaused(source, false);
}

// Existing voices are left alone, so repeated one-shots overlap. Only a reference to the clip is
// available here, hence the null owner, which makes Playable copy a clip that has its own samples.
void SdlAudioBackend::OnOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
  if (!device_) return;
  if (auto playable = Playable(clip, nullptr)) AddVoice(source, std::move(playable), true, volumeScale, 0.0);
}

}  // namespace engine
