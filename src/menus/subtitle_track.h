#pragma once

#include "platform/packages/cutscene/clip_track.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// A clip track of subtitle lines, mixed onto its bound text element by a SubtitleMixer.
class SubtitleTrack : public engine::ClipTrack {
 public:
  explicit SubtitleTrack(std::string trackName = "Subtitles");

  // A line from start for duration seconds, fading in and out over the eases.
  engine::TimelineClip& AddSubtitle(double start, double duration, const std::string& text,
                                    glm::vec4 color = {1.f, 1.f, 1.f, 1.f}, double easeIn = 0.0,
                                    double easeOut = 0.0);
};

}  // namespace game
