/*
 * Reads and writes the listener volume and pause in the current MediaContext, so no listener
 * instance is needed and audio sources see a change when they next read it.
 */
#include "platform/media/audio_listener.h"

#include "platform/core/log.h"
#include "platform/media/media_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioListener::volume() { return MediaContext::Current().listenerVolume; }

void AudioListener::SetVolume(float value) {
  if (std::isnan(value)) {
    Log::Warning("AudioListener::SetVolume: not a number; volume stays as it was");
    return;
  }
  // Infinities pass the check above and end up as 0 or 1 here.
  MediaContext::Current().listenerVolume = std::clamp(value, 0.f, 1.f);
}

bool AudioListener::pause() { return MediaContext::Current().listenerPaused; }
void AudioListener::SetPause(bool value) { MediaContext::Current().listenerPaused = value; }

}  // namespace engine
