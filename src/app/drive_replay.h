#pragma once

// --record and --replay: the run's drive session (level/drive_recorder.h),
// the jump to the recorded level when a replay has no script to get there,
// and the headless replay run that plays the drive and says whether it came
// out the same.

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace app {

class GameApp;
struct CommandLine;

// Sets the drive session from the options: the build and seed, the file to
// record to, the drive to play back (read and checked now). False with a
// one-line reason when the replay file cannot be played.
bool StartDriveSession(const CommandLine& options, std::string& error);

// A replay without a script: a little after start-up (the first scene has
// set up the services), the recorded level is chosen and its scene loaded.
void LaunchReplayLevel(engine::Engine& engine);

// What the replay came to: "same" when the drive played back ended with the
// recorded report and bus position; null while no drive has been played back.
nlohmann::json ReplayVerdict();

// Headless --replay without --script: plays the drive, prints one JSON line
// (the verdict, the report and where the bus ended) and returns 0 when the
// drive came out the same, 1 when not or when it did not finish.
int RunReplayHeadless(GameApp& game, std::ostream& out);

}  // namespace app
