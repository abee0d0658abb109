/*
 * Keeps typed preference values in a sorted map in memory and mirrors them to a checksummed JSON
 * file with one backup. Open reads the file, falls back to the backup, and sets damaged files
 * aside under numbered names instead of deleting them. Setters go through Put, which enforces the
 * size limits and marks the store dirty; Tick, Open and the destructor then call Save. Save writes
 * a temporary file, turns the old file into the backup and renames the new one into place.
 * EntryText is the shared rendering of an entry behind the saved bytes, the checksum and the size
 * budget, so those three must change together.
 */
#include "platform/services/prefs_store.h"

#include "platform/core/outside_json.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Log levels handed to the sink; Write also uses them as indexes into its table of names, so their
// order matters there.
constexpr int kDebug = 0;
constexpr int kWarning = 1;
constexpr int kError = 2;
// Caps the log lines for bad entries in one file; the rest are summed up in a single line.
constexpr int kMaxEntryWarnings = 20;

std::string ErrnoText(int error) { return std::strerror(error); }

// Appends to the file name itself, so "prefs.json" with ".bak" gives "prefs.json.bak"; the
// existing extension stays.
fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// Creates the folder and its missing parents, each with owner-only access.
bool EnsureFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  // An empty path stands for the current folder, which needs no creating.
  if (folder.empty() || fs::is_directory(folder, ec)) return true;
  fs::path partial;
  // Grows the path one part at a time: for "/a/b" it tries "/", "/a" and then "/a/b", skipping
  // those that are already folders.
  for (const fs::path& part : folder) {
    partial /= part;
    if (fs::is_directory(partial, ec)) continue;
    // EEXIST is let through because another process may have made the folder since the test above,
    // or something that is not a folder may hold the name; the check after the loop tells these
    // apart.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + partial.string() + ": " + ErrnoText(errno);
      return false;
    }
  }
  if (!fs::is_directory(folder, ec)) {
    error = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

// Flushes the folder itself, since fsync on a file does not make its new or changed name durable.
// An empty path, as parent_path() gives for a bare file name, means the current folder.
bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Uses lstat, so a symbolic link whose target is gone still counts as existing and its name is not
// taken for a free one. A failed lstat of whatever cause counts as absent.
bool Exists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Creates `path` (which must not exist) holding `bytes`, flushed to disk;
// `halfWritten` (a test hook) runs when half of the bytes are written.
bool WriteNewFile(const fs::path& path, const std::string& bytes, std::string& error,
                  const std::function<void()>& halfWritten = {}) {
  // O_EXCL makes creation fail if the name is taken, so callers must unlink a leftover first or
  // choose a free name. Mode 0600 keeps the content private to the owner.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot create " + path.string() + ": " + ErrnoText(errno);
    return false;
  }
  std::size_t written = 0;
  // With a hook the write is split in two: 101 bytes go out as 50, then the hook runs, then the
  // other 51. Without one, `half` is the full size and the split disappears.
  const std::size_t half = halfWritten ? bytes.size() / 2 : bytes.size();
  while (written < bytes.size()) {
    if (written == half && halfWritten) halfWritten();
    const std::size_t end = written < half ? half : bytes.size();
    const ssize_t n = ::write(fd, bytes.data() + written, end - written);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so it is reported as a full disk rather than with a
    // stale error. The partial file is removed on this and the later failure paths.
    if (n <= 0) {
      error = "cannot write " + path.string() + ": " + ErrnoText(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    // write may accept fewer bytes than asked; the loop carries on from where it stopped.
    written += static_cast<std::size_t>(n);
  }
  // The content must be on disk before Save renames this file into place; otherwise a power cut
  // could leave the final name pointing at missing data.
  if (::fsync(fd) != 0) {
    error = "cannot flush " + path.string() + ": " + ErrnoText(errno);
    ::close(fd);
    ::unlink(path.c_str());
    return false;
  }
  // Some file systems report a failed write only at close, so this result counts as well.
  if (::close(fd) != 0) {
    error = "cannot close " + path.string() + ": " + ErrnoText(errno);
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

// Renames without replacing an existing `to`.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& error) {
#ifdef RENAME_NOREPLACE
  // The kernel does the check and the rename as one step, so no other file can slip in between
  // them.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These three errors mean that the kernel or file system lacks the flag, and lead to the
  // fallback below. Others, EEXIST among them, are real answers and go back to the caller.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    error = errno;
    return false;
  }
#endif
  // The file system cannot refuse to replace: check first (a small race, but
  // only this process writes the data folder).
  if (Exists(to)) {
    // Same code as the kernel call gives, so MoveAside goes on to the next number in either case.
    error = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

fs::path DamagedName(const fs::path& path, int n) {
  return WithSuffix(path, (".damaged-" + std::to_string(n)).c_str());
}

// Bounds the search for a free number, so a folder full of damaged copies ends in an error rather
// than an endless loop.
constexpr int kMaxDamagedCopies = 100000;

// Moves `path` to the first free "<path>.damaged-N".
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  // Numbers are tried from 1 up: if ".damaged-1" is taken, the rename fails with EEXIST and
  // ".damaged-2" is next. Earlier copies are never replaced.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const fs::path aside = DamagedName(path, n);
    int err = 0;
    if (RenameNoReplace(path, aside, err)) {
      SyncFolder(path.parent_path());
      return aside;
    }
    // A taken name may be reported by either code, ENOTEMPTY when a folder holds it. Another error
    // would repeat for every number, so the search stops.
    if (err != EEXIST && err != ENOTEMPTY) {
      error = ErrnoText(err);
      return std::nullopt;
    }
  }
  error = "too many damaged copies already";
  return std::nullopt;
}

// Writes `bytes` (the content of `path`) to the first free "<path>.damaged-N".
std::optional<fs::path> CopyAside(const fs::path& path, const std::string& bytes, std::string& error) {
  // Unlike MoveAside this leaves the original where it is, because Open goes on using that file.
  // The bytes come from the caller, so the copy is what was parsed even if the file has changed
  // since.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const fs::path aside = DamagedName(path, n);
    if (Exists(aside)) continue;
    if (WriteNewFile(aside, bytes, error)) {
      SyncFolder(path.parent_path());
      return aside;
    }
    // The name appeared between the test and the create, so the next number is tried. If it is
    // still free, the write itself failed and `error` already holds the reason.
    if (Exists(aside)) continue;  // taken meanwhile
    return std::nullopt;
  }
  error = "too many damaged copies already";
  return std::nullopt;
}

// Missing is kept apart from Unreadable because a missing file is normal on a first start, while
// an unreadable one is treated as damage. `bytes` is filled only for Read, `problem` only for
// Unreadable.
struct FileRead {
  enum class State { Missing, Read, Unreadable } state = State::Missing;
  std::string bytes;
  std::string problem;
};

FileRead ReadWholeFile(const fs::path& path) {
  FileRead out;
  // O_NONBLOCK: a FIFO in place of the file must not hold start-up waiting
  // for a writer; fstat below then refuses it as not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as missing. A file that exists but cannot be opened, for lack of
    // permission for example, must not pass for a fresh start.
    if (errno == ENOENT) return out;
    out.state = FileRead::State::Unreadable;
    out.problem = "it cannot be opened: " + ErrnoText(errno);
    return out;
  }
  // Failure is assumed from here on; only reaching the end of the file changes the state to Read,
  // so each early exit needs to set just its reason.
  out.state = FileRead::State::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.problem = "it cannot be examined: " + ErrnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    out.problem = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > PrefsStore::kMaxFileBytes) {
    out.problem = "it is larger than " + std::to_string(PrefsStore::kMaxFileBytes) + " bytes";
  } else {
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.problem = "it cannot be read: " + ErrnoText(errno);
        break;
      }
      if (n == 0) {
        out.state = FileRead::State::Read;
        break;
      }
      out.bytes.append(buffer, static_cast<std::size_t>(n));
      // Checked again while reading, since the file may have grown after fstat gave its size.
      if (out.bytes.size() > PrefsStore::kMaxFileBytes) {
        out.problem = "it is larger than " + std::to_string(PrefsStore::kMaxFileBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  // Drops a partial read, so that no caller can parse half a file.
  if (out.state != FileRead::State::Read) out.bytes.clear();
  return out;
}

// Words for problem messages, article included, so they fit after "it is".
const char* JsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a fractional number";
    default: return "not a JSON value";
  }
}

// The largest magnitude that still rounds to a finite float.
const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

// One entry's value from {"int": 1} / {"float": 0.5} / {"string": "x"}, or
// the reason it is not valid.
std::optional<PrefsStore::Value> ParseEntry(const Json& entry, std::string& problem) {
  if (!entry.is_object()) {
    problem = std::string("it is ") + JsonKind(entry) + ", not an object such as {\"int\": 1}";
    return std::nullopt;
  }
  // Exactly one member is required, which also makes begin() below valid to dereference.
  if (entry.size() != 1) {
    problem = "it has " + std::to_string(entry.size()) + " members, not exactly one of \"int\", \"float\", \"string\"";
    return std::nullopt;
  }
  const auto member = entry.begin();
  const std::string& tag = member.key();
  const Json& value = member.value();
  if (tag == "int") {
    // The parser stores negative integers as signed and the others as unsigned, so each kind gets
    // its own range check. Here -2147483648 is accepted and -2147483649 refused.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      const auto v = value.get<std::int64_t>();
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return PrefsStore::Value(static_cast<std::int32_t>(v));
      problem = "the int value " + std::to_string(v) + " is out of range";
      return std::nullopt;
    }
    // Compared as unsigned, so a value above the int64 range cannot wrap into a valid one:
    // 2147483647 passes, 2147483648 does not.
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return PrefsStore::Value(static_cast<std::int32_t>(v));
      problem = "the int value " + std::to_string(v) + " is out of range";
      return std::nullopt;
    }
    problem = std::string("the int value is ") + JsonKind(value) + ", not an integer";
    return std::nullopt;
  }
  if (tag == "float") {
    // Integers are accepted too, so {"float": 1} reads as 1.0.
    if (value.is_number()) {
      const double v = value.get<double>();
      // The limit is 2^128 - 2^103, halfway between the largest float and 2^128. That midpoint
      // itself rounds to infinity, hence the strict comparison; the negated form would also refuse
      // a NaN.
      if (!(std::fabs(v) < kFloatLimit)) {
        problem = "the float value is out of range";
        return std::nullopt;
      }
      return PrefsStore::Value(static_cast<float>(v));
    }
    // JSON has no numbers for these values, so they are stored as the three texts that FloatText
    // writes.
    if (value.is_string()) {
      const std::string& s = value.get_ref<const std::string&>();
      if (s == "nan") return PrefsStore::Value(std::numeric_limits<float>::quiet_NaN());
      if (s == "inf") return PrefsStore::Value(std::numeric_limits<float>::infinity());
      if (s == "-inf") return PrefsStore::Value(-std::numeric_limits<float>::infinity());
    }
    problem = std::string("the float value is ") + JsonKind(value) + ", not a number";
    return std::nullopt;
  }
  if (tag == "string") {
    if (value.is_string()) return PrefsStore::Value(value.get<std::string>());
    problem = std::string("the string value is ") + JsonKind(value) + ", not a text";
    return std::nullopt;
  }
  problem = "its type \"" + tag + "\" is not one of \"int\", \"float\", \"string\"";
  return std::nullopt;
}

// Declared early because EntryText needs it before its definition below.
std::string FloatText(float value);

// JSON text of a key or string value. Text that is not valid UTF-8 is written
// with U+FFFD in place of the bad bytes; *replaced tells when that happened.
std::string TextJson(std::string_view text, bool* replaced = nullptr) {
  // dump() throws a type_error on invalid UTF-8. The strict attempt comes first, so the flag is
  // set only when bytes really had to be replaced.
  try {
    return Json(text).dump();
  } catch (const Json::type_error&) {
    if (replaced) *replaced = true;
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// One entry exactly as the file holds it: "key": {"type": value}.
std::string EntryText(std::string_view key, const PrefsStore::Value& value) {
  std::string out = TextJson(key);
  out += ": {\"";
  // The cast holds only while the enumerators of Type stand in the same order as the alternatives
  // of Value; the same goes for the casts in ParseSave and Entries.
  out += PrefsStore::TypeName(static_cast<PrefsStore::Type>(value.index()));
  out += "\": ";
  if (const auto* i = std::get_if<std::int32_t>(&value)) out += std::to_string(*i);
  else if (const auto* f = std::get_if<float>(&value)) out += FloatText(*f);
  else out += TextJson(std::get<std::string>(value));
  out += '}';
  return out;
}

// The bytes an entry adds to the file: its text and the separator before it.
constexpr std::size_t kEntrySeparatorBytes = 6;  // ",\n    "

// CRC-32 (IEEE), enough to find a flipped bit or a torn patch.
class Crc32 {
 public:
  void Add(std::string_view bytes) {
    // Built on the first call and shared by all instances. Entry n is the result of pushing the
    // byte n through eight shift steps, lowest bit first.
    static const auto table = [] {
      std::array<std::uint32_t, 256> t{};
      for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
      }
      return t;
    }();
    for (unsigned char b : bytes) crc_ = table[(crc_ ^ b) & 0xFFu] ^ (crc_ >> 8);
  }
  // The newline marks where an entry ends. JSON text escapes newlines inside strings, so an entry
  // cannot contain a raw one.
  void AddEntry(std::string_view entryText) {
    Add(entryText);
    Add("\n");
  }
  // Applies the final inversion to a copy, so more entries may still be added afterwards. With no
  // entries the result is "crc32:00000000"; the zero padding keeps the length fixed.
  std::string Text() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(crc_ ^ 0xFFFFFFFFu));
    return std::string("crc32:") + buffer;
  }

 private:
  std::uint32_t crc_ = 0xFFFFFFFFu;
};

// When `ok` is false, `problem` says why. `skipped` can be filled in either case, since single bad
// entries do not by themselves reject a file.
struct Parsed {
  bool ok = false;
  std::string problem;  // why the whole file is rejected
  std::map<std::string, PrefsStore::Value, std::less<>> values;
  std::vector<std::string> skipped;  // "\"key\": reason"
  // Rejected for its checksum only: `values` holds the entries as read, the
  // last resort when no good backup is there.
  bool checksumFailed = false;
};

// Checks run from the outside in: raw bytes, JSON syntax, version, entries, checksum. The first
// failure sets `problem` and returns.
Parsed ParseFile(const std::string& bytes) {
  Parsed out;
  if (bytes.empty()) {
    out.problem = "the file is empty";
    return out;
  }
  // JSON never holds a raw NUL, and the parser would take one for the end of
  // its input, accepting a valid head followed by anything.
  if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
    out.problem = "it is not valid JSON (a NUL byte at byte " + std::to_string(nul) + ")";
    return out;
  }
  OutsideJson parsed = ParseOutsideJson(bytes);
  if (!parsed.value) {
    std::string what = parsed.error;
    // Cuts the library's "[json.exception...] " prefix, so the message shows only the readable
    // part.
    const auto bracket = what.find("] ");
    if (bracket != std::string::npos) what.erase(0, bracket + 2);
    out.problem = "it is not valid JSON (" + what + ")";
    return out;
  }
  const Json& root = *parsed.value;
  if (!root.is_object()) {
    out.problem = std::string("the top level is ") + JsonKind(root) + ", not an object";
    return out;
  }
  const auto version = root.find("version");
  if (version == root.end()) {
    out.problem = "it has no \"version\"";
    return out;
  }
  if (!version->is_number_integer()) {
    out.problem = std::string("its \"version\" is ") + JsonKind(*version) + ", not an integer";
    return out;
  }
  // Compared in the type the parser chose, so a huge unsigned version cannot turn into a matching
  // signed number through conversion.
  if (version->is_number_unsigned() ? version->get<std::uint64_t>() != static_cast<std::uint64_t>(PrefsStore::kVersion)
                                    : version->get<std::int64_t>() != PrefsStore::kVersion) {
    out.problem = "its version " + version->dump() + " is not the version " + std::to_string(PrefsStore::kVersion) +
                  " this build reads";
    return out;
  }
  const auto entries = root.find("entries");
  if (entries == root.end()) {
    out.problem = "it has no \"entries\"";
    return out;
  }
  if (!entries->is_object()) {
    out.problem = std::string("its \"entries\" is ") + JsonKind(*entries) + ", not an object";
    return out;
  }
  // The checksum is optional. A file without one is read entry by entry, and its bad entries are
  // skipped instead of condemning the whole file.
  const auto checksum = root.find("checksum");
  if (checksum != root.end() && !checksum->is_string()) {
    out.problem = std::string("its \"checksum\" is ") + JsonKind(*checksum) + ", not a text";
    return out;
  }
  Crc32 crc;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    std::string problem;
    if (auto value = ParseEntry(it.value(), problem)) {
      // The entry is rendered anew from its parsed value, so the checksum covers keys and values
      // but not layout: new indentation still matches, while a 5 changed to 6 does not. The JSON
      // object and the map in Save both iterate in sorted key order, which the sum depends on.
      if (checksum != root.end()) crc.AddEntry(EntryText(it.key(), *value));
      out.values.emplace(it.key(), std::move(*value));
    } else {
      out.skipped.push_back(TextJson(it.key()) + ": " + problem);
    }
  }
  // A file with a checksum was written whole by this store: any entry that
  // differs from what was written (a flipped bit that still parses, a bad
  // entry) makes the whole file damaged, so the backup is used.
  if (checksum != root.end() && (!out.skipped.empty() || crc.Text() != checksum->get_ref<const std::string&>())) {
    out.problem = "its checksum does not match its entries";
    // Set after the loop has filled `values`, so Open can fall back on them.
    out.checksumFailed = true;
    return out;
  }
  // A file whose entries are all bad is rejected, but an empty "entries" object is a valid save
  // with no keys.
  if (out.values.empty() && !out.skipped.empty()) {
    out.problem = "none of its " + std::to_string(out.skipped.size()) + " entries is valid (first: " +
                  out.skipped.front() + ")";
    return out;
  }
  out.ok = true;
  return out;
}

std::string FloatText(float value) {
  if (std::isnan(value)) return "\"nan\"";
  if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // The reader parses as double and rounds to float; make sure the shortest
  // float text survives that double rounding, else write the exact double.
  double back = 0.0;
  // Repeats what ParseEntry does, text to double to float, and compares bits so that the sign of
  // zero counts too.
  std::from_chars(text.data(), text.data() + text.size(), back);
  const float backFloat = static_cast<float>(back);
  if (std::memcmp(&backFloat, &value, sizeof value) != 0) {
    auto [end2, ec2] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    text.assign(buffer, end2);
  }
  (void)ec;
  // "1" would be read as an integer and "-0" would lose its sign.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

// Floats are compared by bits: 0.0 and -0.0 differ, so changing one to the other is saved, while a
// NaN equals an identical NaN and does not count as a change.
bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

}  // namespace

// Parses save bytes without touching any store or file. After a checksum mismatch the entries are
// still returned although `ok` is false, so callers must test `ok`.
PrefsStore::ParsedSave PrefsStore::ParseSave(const std::string& bytes) {
  Parsed parsed = ParseFile(bytes);
  ParsedSave out;
  out.ok = parsed.ok;
  out.problem = std::move(parsed.problem);
  out.skipped = std::move(parsed.skipped);
  for (auto& [key, value] : parsed.values)
    out.entries.push_back({key, static_cast<Type>(value.index()), std::move(value)});
  return out;
}

PrefsStore::PrefsStore(LogSink sink) : sink_(std::move(sink)) {}

// The last chance to write pending changes. Save may log, so whatever the sink refers to must
// outlive the store.
PrefsStore::~PrefsStore() {
  if (open_ && dirty_) Save();
}

void PrefsStore::SetLogSink(LogSink sink) { sink_ = std::move(sink); }

void PrefsStore::Write(int level, const std::string& text) const {
  const std::string line = "prefs: " + text;
  if (sink_) {
    sink_(level, line);
    return;
  }
  static const char* const kNames[] = {"debug", "warning", "error"};
  // Levels outside 0 to 2 are clamped, so a level of 7 prints as "error" instead of indexing past
  // the table.
  std::cerr << "[" << kNames[level < 0 ? 0 : level > 2 ? 2 : level] << "] " << line << '\n';
}

fs::path PrefsStore::FilePath() const { return dataDir_ / kFileName; }
fs::path PrefsStore::BackupPath() const { return WithSuffix(FilePath(), ".bak"); }

// These names are the type tags in the file, and ParseEntry matches the same words. Renaming one
// here alone would make saved entries of that type unreadable.
const char* PrefsStore::TypeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "?";
}

std::string PrefsStore::ValueText(const Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return TextJson(std::get<std::string>(value));
}

PrefsStore::LoadResult PrefsStore::Open(fs::path dataDir) {
  // Changes to a previously opened folder are written while dataDir_ still points at it.
  if (open_ && dirty_) Save();
  values_.clear();
  storeBytes_ = 0;
  dirty_ = false;
  unsavedFor_ = 0.0;
  fileIsOurs_ = false;
  lastSaveFailed_ = false;
  dataDir_ = std::move(dataDir);
  open_ = true;

  LoadResult result;
  std::vector<std::string> notes;
  std::string folderError;
  // Failing to make the folder does not stop the opening: the store works in memory, and Save
  // tries to create the folder again.
  if (!EnsureFolder(dataDir_, folderError)) {
    Write(kError, "the data folder cannot be made (" + folderError + "); preferences will not be saved");
    notes.push_back("the data folder cannot be made (" + folderError + ")");
  }
  // Left by a save that was cut short; never the only copy of anything.
  ::unlink(WithSuffix(FilePath(), ".tmp").c_str());
  ::unlink(WithSuffix(BackupPath(), ".tmp").c_str());

  // The entries of a file refused only for its checksum, kept in case no
  // good backup is there: a value that may be damaged beats losing them all.
  std::optional<std::map<std::string, Value, std::less<>>> lastResort;
  std::string lastResortName;

  // Reads one file; on damage sets it aside. True when values_ was filled.
  auto load = [&](const fs::path& path) -> bool {
    const std::string name = path.filename().string();
    FileRead read = ReadWholeFile(path);
    if (read.state == FileRead::State::Missing) return false;
    std::string problem = read.problem;
    Parsed parsed;
    if (read.state == FileRead::State::Read) {
      parsed = ParseFile(read.bytes);
      problem = parsed.problem;
    }
    if (!parsed.ok) {
      result.recovered = true;
      // The first such file wins. prefs.json is loaded before the backup, so its newer entries are
      // preferred.
      if (parsed.checksumFailed && !lastResort && !parsed.values.empty()) {
        lastResort = std::move(parsed.values);
        lastResortName = name;
      }
      std::string error;
      if (auto aside = MoveAside(path, error)) {
        result.setAside.push_back(*aside);
        notes.push_back(name + " is damaged (" + problem + "), kept as " + aside->filename().string());
        Write(kWarning, path.string() + " is damaged: " + problem + "; moved aside as " + aside->string());
      } else {
        notes.push_back(name + " is damaged (" + problem + ") and could not be moved aside (" + error + ")");
        Write(kError, path.string() + " is damaged: " + problem + "; it could not be moved aside (" + error +
                          ") and will not be overwritten");
      }
      return false;
    }
    values_ = std::move(parsed.values);
    if (!parsed.skipped.empty()) {
      result.recovered = true;
      // Only a file without a checksum gets here with skipped entries, because ParseFile rejects a
      // checksummed file that has any.
      result.skippedEntries = static_cast<int>(parsed.skipped.size());
      for (std::size_t i = 0; i < parsed.skipped.size() && i < kMaxEntryWarnings; ++i)
        Write(kWarning, "skipped entry " + parsed.skipped[i] + " of " + path.string());
      if (parsed.skipped.size() > kMaxEntryWarnings)
        Write(kWarning, "skipped " + std::to_string(parsed.skipped.size() - kMaxEntryWarnings) + " more entries of " +
                            path.string());
      std::string note = name + ": skipped " + std::to_string(parsed.skipped.size()) + " bad entr" +
                         (parsed.skipped.size() == 1 ? "y" : "ies") + ", kept " + std::to_string(values_.size());
      std::string error;
      if (auto aside = CopyAside(path, read.bytes, error)) {
        result.setAside.push_back(*aside);
        note += ", original kept as " + aside->filename().string();
        Write(kWarning, "a copy of " + path.string() + " as read is kept as " + aside->string());
      } else {
        Write(kWarning, "no copy of " + path.string() + " could be kept (" + error + ")");
      }
      notes.push_back(note);
      MarkDirty();  // rewrite it without the bad entries
    }
    return true;
  };

  // Looked up before load(), which may move the file aside and make it seem never to have existed.
  const bool fileMissing = !Exists(FilePath());
  if (load(FilePath())) {
    // Set only when prefs.json itself was loaded. After a start from the backup it stays false, so
    // the next Save does not replace the good backup with anything.
    fileIsOurs_ = true;
    result.source = LoadResult::Source::File;
  } else {
    // Also taken before load() can move the backup. Fresh requires that neither file was there; a
    // missing prefs.json beside a backup counts as a recovery.
    const bool backupMissing = !Exists(BackupPath());
    if (fileMissing && backupMissing) {
      result.source = LoadResult::Source::Fresh;
    } else {
      result.recovered = true;
      if (fileMissing) notes.push_back(std::string(kFileName) + " is missing");
      if (load(BackupPath())) {
        result.source = LoadResult::Source::Backup;
        notes.push_back("loaded the backup " + BackupPath().filename().string() + " (" +
                        std::to_string(values_.size()) + " entries)");
        Write(kWarning, "loaded the backup " + BackupPath().string());
        MarkDirty();  // write prefs.json again from the backup
      } else if (lastResort) {
        values_ = std::move(*lastResort);
        result.source = LoadResult::Source::File;
        notes.push_back("no good backup, so the " + std::to_string(values_.size()) + " entries of " +
                        lastResortName + " are used as read");
        Write(kWarning, "no good backup in " + dataDir_.string() + "; using the entries of " + lastResortName +
                            " as read, though its checksum does not match");
        MarkDirty();  // write them again, with a checksum that matches
      } else {
        result.source = LoadResult::Source::Empty;
        if (backupMissing) notes.push_back("there is no backup");
        notes.push_back("started empty");
        Write(kWarning, "no good saved preferences in " + dataDir_.string() + "; starting empty");
      }
    }
  }
  // Loading fills values_ without passing through Put, so the running byte total is built here.
  // For "hp" with the int 5 the text "hp": {"int": 5} is 16 bytes, plus 6 for the separator,
  // making 22.
  for (const auto& [key, value] : values_) storeBytes_ += EntryText(key, value).size() + kEntrySeparatorBytes;
  for (const std::string& note : notes) result.message += (result.message.empty() ? "" : "; ") + note;
  if (result.message.empty())
    result.message = result.source == LoadResult::Source::Fresh
                         ? "no saved preferences yet"
                         : "loaded " + std::to_string(values_.size()) + " entries";
  Write(kDebug, FilePath().string() + ": " + result.message);
  lastLoad_ = result;
  return result;
}

bool PrefsStore::Save() {
  // Nothing to write counts as success, even for a store that was never opened.
  if (!dirty_) return true;
  if (!open_) {
    Write(kDebug, "not opened on a data folder: changes are kept in memory only");
    return false;
  }
  std::string error;
  const fs::path file = FilePath();
  const fs::path temp = WithSuffix(file, ".tmp");

  // The first failure is logged as an error and repeats only at debug level, so retries do not
  // flood the log. dirty_ stays set, which is what makes the retry happen.
  auto fail = [&](const std::string& what) {
    Write(lastSaveFailed_ ? kDebug : kError, "cannot save " + file.string() + ": " + what +
                                                 "; the changes stay in memory and saving is retried");
    lastSaveFailed_ = true;
    return false;
  };

  if (!EnsureFolder(dataDir_, error)) return fail(error);

  // A file this store never read is not overwritten: move it aside first.
  if (!fileIsOurs_ && Exists(file)) {
    if (auto aside = MoveAside(file, error)) {
      Write(kWarning, file.string() + " was not read by this store; moved aside as " + aside->string());
    } else {
      return fail("the unread file there cannot be moved aside (" + error + ")");
    }
  }

  // Keys and texts are valid UTF-8 here (Put replaced any bad bytes), so each
  // entry is written exactly as the checksum and the size budget count it.
  std::string bytes = "{\n  \"version\": " + std::to_string(kVersion) + ",\n  \"entries\": {";
  bytes.reserve(storeBytes_ + 128);
  Crc32 crc;
  bool first = true;
  // The map's sorted order fixes the order in which entries enter the checksum, and ParseFile
  // walks them in the same order.
  for (const auto& [key, value] : values_) {
    const std::string entry = EntryText(key, value);
    crc.AddEntry(entry);
    bytes += first ? "\n    " : ",\n    ";
    first = false;
    bytes += entry;
  }
  bytes += first ? "}" : "\n  }";
  bytes += ",\n  \"checksum\": \"" + crc.Text() + "\"\n}\n";

  auto reached = [this](SavePoint point) {
    if (saveHook_) saveHook_(point);
  };
  std::function<void()> halfWritten;
  if (saveHook_) halfWritten = [&] { reached(SavePoint::TempHalfWritten); };
  ::unlink(temp.c_str());
  // Until the rename further down, prefs.json is untouched, so a failure here loses nothing that
  // was saved.
  if (!WriteNewFile(temp, bytes, error, halfWritten)) return fail(error);
  reached(SavePoint::TempWritten);

  // The file being replaced becomes the backup. A hard link keeps prefs.json in
  // place the whole time; a copy stands in where links are not supported.
  if (fileIsOurs_ && Exists(file)) {
    const fs::path backup = BackupPath();
    const fs::path backupTemp = WithSuffix(backup, ".tmp");
    ::unlink(backupTemp.c_str());
    // The link gets a temporary name first because link() refuses an existing target, while the
    // rename that follows swaps the old backup for the new one in a single step.
    bool linked = ::link(file.c_str(), backupTemp.c_str()) == 0;
    if (!linked) {
      FileRead old = ReadWholeFile(file);
      std::string copyError;
      linked = old.state == FileRead::State::Read && WriteNewFile(backupTemp, old.bytes, copyError);
    }
    if (!linked || ::rename(backupTemp.c_str(), backup.c_str()) != 0) {
      const int err = errno;
      // A failed backup is only a warning; the save goes on, as the new content matters more.
      Write(kWarning, "cannot update the backup " + backup.string() + ": " + ErrnoText(err));
      ::unlink(backupTemp.c_str());
    }
  }

  reached(SavePoint::BackupKept);

  // The step that makes the save count: rename replaces the name in one move, so a reader finds
  // either the whole old file or the whole new one.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("cannot rename " + temp.string() + ": " + ErrnoText(err));
  }
  reached(SavePoint::Renamed);
  // Makes the renames durable. The new file is already in place, so failing here does not fail the
  // save.
  if (!SyncFolder(dataDir_)) {
    const int err = errno;
    Write(kWarning, "cannot flush the folder " + dataDir_.string() + ": " + ErrnoText(err));
  }

  fileIsOurs_ = true;
  dirty_ = false;
  unsavedFor_ = 0.0;
  if (lastSaveFailed_) Write(kWarning, "saved " + file.string() + " again");
  lastSaveFailed_ = false;
  return true;
}

// Expects real seconds since the last call and saves once changes have waited for the autosave
// delay. A failed save resets the wait, so the next try comes after another full delay rather than
// on each frame.
void PrefsStore::Tick(double realDeltaSeconds) {
  if (!open_ || !dirty_) return;
  if (realDeltaSeconds > 0.0) unsavedFor_ += realDeltaSeconds;  // also drops NaN
  // The small slack keeps sixty 1/60 s frames at one second despite rounding.
  if (unsavedFor_ + 1e-9 >= kAutosaveDelaySeconds && !Save()) unsavedFor_ = 0.0;
}

void PrefsStore::MarkDirty() {
  // Later changes do not restart the clock, so a steady stream of them cannot put off the autosave
  // forever.
  if (dirty_) return;
  dirty_ = true;
  unsavedFor_ = 0.0;
}

// The common path of the setters. It returns true when the store holds the value afterwards, even
// if nothing changed, and false with the reason in `refusal` when a limit is broken; every refusal
// comes before the first change to the map.
bool PrefsStore::Put(std::string_view key, Value value, std::string* refusal) {
  const auto it = values_.find(key);
  // Setting an equal value does not mark the store dirty, so code that writes the same setting
  // each frame causes no saves.
  if (it != values_.end() && SameValue(it->second, value)) return true;

  auto refuse = [&](const std::string& why) {
    // The cut at 80 bytes may split a UTF-8 character; TextJson then puts U+FFFD there, so the
    // message stays printable.
    std::string shown = TextJson(key.substr(0, 80), nullptr);
    if (key.size() > 80) shown += "...";
    Write(kWarning, "refused to set " + shown + ": " + why + "; it keeps its value");
    if (refusal) *refusal = why;
    return false;
  };
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f))
    return refuse("the float is not finite");
  // Tested on the raw sizes before any JSON text is built, so an oversized key or text is not
  // encoded first.
  if (key.size() > kMaxEntryBytes)
    return refuse("the key is longer than " + std::to_string(kMaxEntryBytes) + " bytes");
  if (const auto* text = std::get_if<std::string>(&value); text && text->size() > kMaxEntryBytes)
    return refuse("the text is longer than " + std::to_string(kMaxEntryBytes) + " bytes");

  // Store what the file will hold, so memory, file and checksum agree.
  bool replaced = false;
  std::string keyText(key);
  const std::string keyJson = TextJson(key, &replaced);
  // Parsing the JSON text back gives the key with its replacements, exactly as a later load would
  // read it.
  if (replaced) keyText = Json::parse(keyJson).get<std::string>();
  if (auto* text = std::get_if<std::string>(&value)) {
    bool textReplaced = false;
    const std::string textJson = TextJson(*text, &textReplaced);
    if (textReplaced) *text = Json::parse(textJson).get<std::string>();
    replaced = replaced || textReplaced;
  }
  // Measured on the encoded form, which can be longer than the raw text: a newline takes two bytes
  // as \n, and quotes and the type tag add more.
  const std::size_t bytes = EntryText(keyText, value).size() + kEntrySeparatorBytes;
  if (bytes > kMaxEntryBytes)
    return refuse("the entry would take " + std::to_string(bytes) + " bytes in the save, more than the " +
                  std::to_string(kMaxEntryBytes) + " one key may take");
  // A repaired key may name an entry that already exists, so it is looked up again. Otherwise the
  // first lookup still holds, as the map has not changed since.
  const auto old = replaced ? values_.find(keyText) : it;
  const std::size_t oldBytes = old == values_.end() ? 0 : EntryText(old->first, old->second).size() + kEntrySeparatorBytes;
  // An entry that shrinks or keeps its size is let through even when the total is over the limit,
  // as it may be after loading a large file.
  if (bytes > oldBytes && storeBytes_ - oldBytes + bytes > kMaxStoreBytes)
    return refuse("the saved keys would take " + std::to_string(storeBytes_ - oldBytes + bytes) +
                  " bytes, more than the " + std::to_string(kMaxStoreBytes) + " the save may take");
  if (replaced)
    Write(kWarning, "the key or text of " + keyJson.substr(0, 80) +
                        " is not valid UTF-8; it is stored with U+FFFD in place of the bad bytes");

  if (old == values_.end()) {
    values_.emplace(std::move(keyText), std::move(value));
  } else if (SameValue(old->second, value)) {
    // Reached when the repaired value equals the stored one, for example when the same invalid
    // text is set twice.
    return true;
  } else {
    old->second = std::move(value);
  }
  // Swaps the old share for the new: changing "hp" from 5 to 12 takes a total of 22 bytes to 23.
  storeBytes_ = storeBytes_ - oldBytes + bytes;
  MarkDirty();
  return true;
}

// A key holding another type answers the default, with no conversion: an entry saved as a float is
// not readable as an int. The other getters do the same.
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value, std::string* refusal) {
  return Put(key, Value(value), refusal);
}
bool PrefsStore::SetFloat(std::string_view key, float value, std::string* refusal) {
  return Put(key, Value(value), refusal);
}
bool PrefsStore::SetString(std::string_view key, std::string_view value, std::string* refusal) {
  // One byte more than the limit is enough for Put to refuse it with the usual reason.
  if (value.size() > kMaxEntryBytes) {
    // Refused before a copy of the whole text is made.
    return Put(key, Value(std::in_place_type<std::string>, value.substr(0, kMaxEntryBytes + 1)), refusal);
  }
  return Put(key, Value(std::in_place_type<std::string>, value), refusal);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  // The size is taken before erase, which invalidates the iterator; it must equal what Put or Open
  // added for this entry.
  storeBytes_ -= EntryText(it->first, it->second).size() + kEntrySeparatorBytes;
  values_.erase(it);
  MarkDirty();
}

void PrefsStore::DeleteAll() {
  // Clearing an empty store is no change and must not trigger a save.
  if (values_.empty()) return;
  values_.clear();
  storeBytes_ = 0;
  MarkDirty();
}

// Returns copies in key order, so the list stays valid when the store changes later.
std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, static_cast<Type>(value.index()), value});
  return out;
}

}  // namespace engine
