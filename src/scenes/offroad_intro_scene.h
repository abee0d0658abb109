#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kOffroadIntroSceneName = "Off Road Intro Cut Scene";

// The intro's timing, in seconds of its timeline.
struct OffroadIntroTimes {
  static constexpr double kBusStarts = 3.0;
  static constexpr double kFirstCut = 6.5;    // the opaque moment of the first fade-in-out
  static constexpr double kRainStarts = 9.5;  // under the transition's cover
  static constexpr double kSecondCut = 12.5;
  static constexpr double kLeaving = 16.0;    // "TransIn"; the Skip button goes
  static constexpr double kEnd = 17.0;        // the weather picker loads
};

// "Off Road Intro Cut Scene": a bus on a dirt road in the hills, driven by
// a cut-scene player whose markers call OffroadIntroManager (fade in, the
// engine's shake, fade-in-out cuts between three camera shots, rain
// lighting under a transition, and at the end "TransIn" and the weather
// picker), with the driver figure, subtitles, a revealed title, the Skip
// button with its watch-a-video panel, and the loading screen.
void BuildOffroadIntroScene(engine::Scene& scene);

}  // namespace scenes
