/*
 * Creates folders, reads whole files up to a byte limit and replaces files through a temporary
 * sibling. The functions share no state; each returns false with a text in error when it fails.
 * Reading fills out only on success, and writing touches the target only in its final rename.
 */
#include "platform/services/service_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "file not found: " + path.string();
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path.string() + ": " + ec.message();
    return false;
  }
  if (size > maxBytes) {
    error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  // The size is read again through the stream: the file may change between the
  // two looks, and the limit must hold for what is actually read.
  std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  // Reaching the end before the buffer is full sets eof and fail but not bad, so an ordinary short
  // read passes.
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  // The buffer holds one byte more than the size seen: with a limit of 100 and a file grown from
  // 100 to 120 bytes, got is 101 and the file is refused.
  if (got > maxBytes) {
    error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  text.resize(got);
  out = std::move(text);
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
  // The temporary file lies in the target's folder, which keeps the rename a single step. Writers
  // of the same path share this name and must take turns.
  const std::string temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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
    // A write may take only part of the data, so the loop advances by the amount taken; a result
    // of 0 becomes EIO instead of looping forever.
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
