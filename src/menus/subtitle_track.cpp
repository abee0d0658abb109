/*
 * Turns a subtitle line with its times and colour into a clip and hands it to the base track's
 * AddClip.
 */
#include "menus/subtitle_track.h"

#include "menus/subtitle_data.h"
#include "menus/subtitle_mixer.h"

#include <memory>

namespace game {

SubtitleTrack::SubtitleTrack(std::string trackName)
    : engine::ClipTrack(std::move(trackName), std::make_unique<SubtitleMixer>()) {}

engine::TimelineClip& SubtitleTrack::AddSubtitle(double start, double duration, const std::string& text,
                                                 glm::vec4 color, double easeIn, double easeOut) {
  // A new asset for each call, so changing one line's template leaves the other lines alone.
  auto asset = std::make_shared<SubtitleData>();
  asset->subtitleData.text = text;
  asset->subtitleData.color = color;
  engine::TimelineClip clip;
  // The line doubles as the clip's display name.
  clip.displayName = text;
  clip.start = start;
  clip.duration = duration;
  clip.easeInDuration = easeIn;
  clip.easeOutDuration = easeOut;
  clip.asset = std::move(asset);
  return AddClip(std::move(clip));
}

}  // namespace game
