#pragma once

// A recorded level drive: everything that fed the level from outside, so
// that playing it back from the same start gives the same drive frame for
// frame, and the outcome it reached, so a playback can tell it did.
//
// What is kept: the build version and seed (a playback refuses another
// build's recording), the level scene with its mode and level, the length of
// every frame (real seconds, run-length coded), the vehicle input of every
// fixed tick, the buttons clicked with the frame they were clicked in, and
// the bus's path every tenth of a second (what a ghost bus follows).
//
// File form: one JSON object, "format": "busgame-drive", "version": 1. It is
// written atomically; reading one refuses anything but a regular file of at
// most kMaxFileBytes, text that is not outside-safe JSON, another format or
// version, and any field missing or out of range, always with one line
// saying why.

#include "level/driving_report_figures.h"
#include "platform/packages/vehicle/vehicle_input.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RecordedClick {
  std::uint32_t frame = 0;  // frames since the level scene was built
  std::string button;       // the button's object name
  bool operator==(const RecordedClick&) const = default;
};

struct PathSample {
  float time = 0.f;  // game seconds since the level scene was built
  glm::vec3 position{0.f};
  float yaw = 0.f;  // radians about the up axis, 0 facing +z
  bool operator==(const PathSample&) const = default;
};

struct DriveRecording {
  static constexpr int kFormatVersion = 1;
  // An hour and a half of driving fits; more is refused before it is parsed.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  static constexpr std::size_t kMaxFrames = 60u * 3600u * 2u;  // two hours at 60 frames a second
  static constexpr float kPathInterval = 0.1f;  // game seconds between path samples

  std::string build;
  std::uint64_t seed = 1;
  std::string scene;
  int mode = 0;
  int level = 0;
  std::vector<double> frames;  // the real length of each frame
  std::vector<engine::VehicleInput> ticks;
  std::vector<RecordedClick> clicks;
  std::vector<PathSample> path;
  // The outcome: the report when the level completed, and where the bus stood then.
  std::optional<DrivingReportFigures> report;
  glm::vec3 finalPosition{0.f};

  bool operator==(const DriveRecording&) const = default;
};

std::string RecordingText(const DriveRecording& recording);
// A recording from its text; nullopt with the reason in `error`. A recording
// of another build is refused when `build` is not empty.
std::optional<DriveRecording> ParseRecording(std::string_view text, const std::string& build, std::string& error);

bool WriteRecordingFile(const std::filesystem::path& path, const DriveRecording& recording, std::string& error);
std::optional<DriveRecording> ReadRecordingFile(const std::filesystem::path& path, const std::string& build,
                                                std::string& error);

}  // namespace game
