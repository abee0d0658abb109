#pragma once

#include "platform/services/local_notifications.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The file that keeps local notifications between runs (JSON, written
// atomically). Fire times in it are wall-clock seconds since the Unix epoch,
// because each run's real-time clock starts again at zero.
//
// A damaged file (bad JSON, wrong shape, unknown version, too large) is
// renamed aside as "<name>.damaged-N" with a warning, and loading starts
// empty; nothing here throws.
class NotificationFile {
 public:
  struct Contents {
    int nextId = 1;
    std::vector<ScheduledNotification> scheduled;  // fireTime holds wall-clock seconds
    std::vector<ScheduledNotification> displayed;
  };

  explicit NotificationFile(std::filesystem::path path);

  Contents Load();
  // False (and a warning) when the file could not be written; the previous
  // file is then left as it was.
  bool Save(const Contents& contents);

  const std::filesystem::path& Path() const { return path_; }

  static constexpr int kVersion = 1;
  static constexpr std::uintmax_t kMaxBytes = 4u << 20;

 private:
  void SetAside(const std::string& why);

  std::filesystem::path path_;
};

}  // namespace engine
