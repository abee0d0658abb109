#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// The game's log file. Past its size limit it is renamed to NAME.1 (NAME.1 to
// NAME.2, and so on, the oldest dropped), and a fresh file starts, so the logs
// of many runs never fill a disk. Lines carry the wall-clock time.
class RotatingLogFile {
 public:
  RotatingLogFile(std::filesystem::path path, std::uintmax_t maxBytes = 1024 * 1024, int keptOld = 3);
  ~RotatingLogFile();
  RotatingLogFile(const RotatingLogFile&) = delete;
  RotatingLogFile& operator=(const RotatingLogFile&) = delete;

  // Opens for appending, rotating first when the file is already full.
  bool Open(std::string& error);
  // One line (a newline is added).
  void Write(std::string_view line);
  const std::filesystem::path& path() const { return path_; }

 private:
  void Rotate();
  bool OpenFile();

  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  int keptOld_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

}  // namespace app
