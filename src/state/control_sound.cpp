/*
 * Reads two saved volumes and applies each to its own list of audio sources, on waking and
 * whenever Continue_Sound is called.
 */
#include "state/control_sound.h"

#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
// The saved volume, kept to 0..1; an absent or unreadable one is silence.
float SavedVolume(const char* key) {
  if (!engine::PlayerPrefs::HasKey(key)) return Control_Sound::kUnsavedVolume;
  const float v = engine::PlayerPrefs::GetFloat(key);
  // Checked before the clamp, because std::clamp would return NaN unchanged.
  if (std::isnan(v)) {
    engine::Log::Warning(std::string("Control_Sound: saved volume \"") + key + "\" is not a number; keeping the sources silent");
    return Control_Sound::kUnsavedVolume;
  }
  return std::clamp(v, 0.f, 1.f);
}
}  // namespace

void Control_Sound::Awake() { Continue_Sound(); }

// Sources do not follow later changes to the saved values or the lists; call this again after
// either.
void Control_Sound::Continue_Sound() {
  Background_float = SavedVolume(Background_Pref);
  Sound_Effect_float = SavedVolume(Sound_Effect_Pref);
  for (const auto& source : BAckground_Audio)
    if (source) source->volume = Background_float;
  for (const auto& source : Sound_Effect_Audio)
    if (source) source->volume = Sound_Effect_float;
}

}  // namespace game
