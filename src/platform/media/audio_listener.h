#pragma once

#include "platform/core/component.h"

namespace engine {

// The ears of the scene, usually on the main camera, and the global volume
// and pause of every source. While paused, sources hold their position
// (except those that ignore the listener's pause) and report isPlaying as
// before. The globals belong to the current engine.
class AudioListener : public Component {
 public:
  const char* KindName() const override { return "AudioListener"; }

  static float volume();
  // Clamped to 0..1; a value that is not a number is ignored.
  static void SetVolume(float value);
  static bool pause();
  static void SetPause(bool value);
};

}  // namespace engine
