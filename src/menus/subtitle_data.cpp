/*
 * Builds a clip's playable by copying subtitleData into a new object.
 */
#include "menus/subtitle_data.h"

namespace game {

std::unique_ptr<engine::PlayableBehaviour> SubtitleData::CreatePlayable() const {
  return std::make_unique<SubtitleDataPlayable>(subtitleData);
}

}  // namespace game
