#pragma once

#include "menus/subtitle_data_playable.h"
#include "platform/packages/cutscene/timeline_clip.h"

#include <cstdint>
#include <memory>

namespace game {

// The asset of a subtitle clip. Each playback gets its own copy of the
// template, so changing the template later changes only later playbacks.
class SubtitleData : public engine::ClipAsset {
 public:
  SubtitleDataPlayable subtitleData;

  std::unique_ptr<engine::PlayableBehaviour> CreatePlayable() const override;
  std::uint32_t clipCaps() const override { return engine::ClipCapsBlending | engine::ClipCapsExtrapolation; }
};

}  // namespace game
