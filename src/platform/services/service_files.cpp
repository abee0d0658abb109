#include "platform/services/service_files.h"

#include "platform/core/outside_json.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::service_files {

bool EnsureDataDir(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // create_directories also returns false, with no error, when the folder has appeared since the
  // check above, so only a set ec counts as failure.
  if (!std::filesystem::create_directories(dir, ec) && ec) {
    error = "cannot create folder " + dir.string() + ": " + ec.message();
    return false;
  }
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "cannot create folder " + dir.string();
    return false;
  }
  return true;
}

bool ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error) {
  // O_NONBLOCK: opening a FIFO or a device for reading must not wait for a
  // writer; only a regular file is read, which that flag does not affect.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? "file not found: " + path.string()
                            : "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    error = "cannot examine " + path.string() + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = path.string() + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a regular file");
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // The limit holds for what is read, also when the file grows meanwhile.
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
        break;
      }
    }
    if (ok) out = std::move(text);
  }
  ::close(fd);
  return ok;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
  std::string text;
  if (!ReadFileLimited(path, maxBytes, text, error)) return std::nullopt;
  OutsideJson parsed = ParseOutsideJson(text);
  if (!parsed.value) {
    error = path.string() + " is not valid JSON: " + parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.value);
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const std::string temp = path.string() + ".tmp";
  // Whatever was left at the temporary name (also a link) is replaced, never
  // written through.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  int failure = 0;
  while (left > 0 && failure == 0) {
    const ssize_t wrote = ::write(fd, data, left);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failure = wrote < 0 ? errno : EIO;
      break;
    }
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) error = "cannot write " + temp + ": " + std::strerror(failure);
  bool ok = failure == 0;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = "cannot replace " + path.string() + ": " + std::strerror(errno);
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace engine::service_files
