// Fuzzes the reader of drive recordings (--replay files and saved ghosts):
// any text is either a recording whose every value is in range, or refused
// with one line; nothing crashes. A recording read back is written and read
// again to the same value.

#include "level/drive_recording.h"
#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<game::DriveRecording> recording = game::ParseRecording(text, "", error);
  if (!recording) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  for (const engine::VehicleInput& tick : recording->ticks)
    if (!(tick.throttle >= 0.f && tick.throttle <= 1.f && tick.steer >= -1.f && tick.steer <= 1.f)) std::abort();
  const std::optional<game::DriveRecording> again =
      game::ParseRecording(game::RecordingText(*recording), recording->build, error);
  if (!again || !(*again == *recording)) std::abort();
  return 0;
}
