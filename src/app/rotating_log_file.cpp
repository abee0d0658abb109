/*
 * Appends timestamped lines to a file through a raw descriptor and shifts full files to numbered
 * names. Open must succeed before Write has any effect; a negative fd_ turns Write into a no-op.
 * size_ tracks the file's length, so deciding when to rotate needs no system call per line.
 */
#include "app/rotating_log_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace fs = std::filesystem;

RotatingLogFile::RotatingLogFile(fs::path path, std::uintmax_t maxBytes, int keptOld)
    : path_(std::move(path)), maxBytes_(maxBytes < 1024 ? 1024 : maxBytes), keptOld_(keptOld < 1 ? 1 : keptOld) {}

RotatingLogFile::~RotatingLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RotatingLogFile::OpenFile() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd_ < 0) return false;
  struct stat st {};
  // Appending continues an earlier run's file, so its existing length counts towards the limit.
  size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
  return true;
}

bool RotatingLogFile::Open(std::string& error) {
  if (!OpenFile()) {
    error = "cannot write the log " + path_.string() + ": " + std::strerror(errno);
    return false;
  }
  if (size_ >= maxBytes_) Rotate();
  if (fd_ < 0) {
    error = "cannot write the log " + path_.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void RotatingLogFile::Rotate() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  auto numbered = [this](int n) { return fs::path(path_.string() + "." + std::to_string(n)); };
  fs::remove(numbered(keptOld_), ec);
  // Highest number first, so no rename overwrites a file still to be moved: with keptOld_ 3, .3 is
  // removed, .2 becomes .3, .1 becomes .2, then the current file becomes .1.
  for (int n = keptOld_ - 1; n >= 1; --n)
    if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
  fs::rename(path_, numbered(1), ec);
  OpenFile();
}

void RotatingLogFile::Write(std::string_view line) {
  if (fd_ < 0) return;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  std::string text = stamp;
  text.append(line);
  text.push_back('\n');
  // An empty file is never rotated, so a line longer than the limit is still written whole.
  if (size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
  if (fd_ < 0) return;
  const ssize_t wrote = ::write(fd_, text.data(), text.size());
  if (wrote > 0) size_ += static_cast<std::uintmax_t>(wrote);
}

}  // namespace app
