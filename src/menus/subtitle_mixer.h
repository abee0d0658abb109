#pragma once

#include "platform/packages/cutscene/track_mixer.h"

#include <vector>

namespace game {

// Blends the subtitle clips of a track onto its bound text element. A clip
// shows its line and colour once its weight passes 0.5, so the line switches
// at a blend's midpoint; its alpha rises over the second half of its blend-in
// and falls over the first half of its blend-out. With no clip showing the
// element is empty and transparent.
class SubtitleMixer : public engine::TrackMixer {
 public:
  void ProcessFrame(const std::vector<engine::MixerInput>& inputs, engine::Object* binding) override;
};

}  // namespace game
