/*
 * Keeps typed key-value pairs in memory and persists them as one versioned JSON file with a backup
 * beside it. Open reads the file, falls back to the backup, and moves whatever it cannot use to a
 * numbered name instead of deleting it. Setters change the map and mark it dirty; Tick, an
 * explicit Save, a reopen or the destructor then writes it out. Save builds a complete temporary
 * file, turns the old file into the backup and renames the new one into place, so an interruption
 * should leave a whole file to load. The flag fileIsOurs_ links the two halves: only a file that
 * was read or written here may be replaced.
 */
#include "platform/services/prefs_store.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The levels double as indexes into the name table in Write, so their values and that table's
// order must change together.
constexpr int kDebug = 0;
constexpr int kWarning = 1;
constexpr int kError = 2;
// Limits log lines for each file: with 25 bad entries, 20 are logged one by one and a last line
// counts the other 5.
constexpr int kMaxEntryWarnings = 20;

std::string ErrnoText(int error) { return std::strerror(error); }

// Appends to the file name itself, where the / operator would add a new path component:
// "d/prefs.json" with ".bak" gives "d/prefs.json.bak".
fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// Creates the folder and its missing parents, each with owner-only access.
bool EnsureFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  // An empty path stands for the current folder, which needs no creating; SyncFolder reads it the
  // same way.
  if (folder.empty() || fs::is_directory(folder, ec)) return true;
  fs::path partial;
  for (const fs::path& part : folder) {
    // Grows the path one part at a time: "a/b/c" is tried as "a", "a/b", then "a/b/c", because
    // mkdir makes only the last component.
    partial /= part;
    if (fs::is_directory(partial, ec)) continue;
    // EEXIST is let through because the folder may have appeared since the check. It is also the
    // answer when a plain file has that name, so the whole path is tested again after the loop.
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

// Flushing a file does not by itself make its name durable. Syncing the folder that holds it makes
// a rename or a new entry survive a power loss.
bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool Exists(const fs::path& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link whose target is gone still counts as existing
  // and its name as taken.
  return ::lstat(path.c_str(), &st) == 0;
}

// Creates `path` (which must not exist) holding `bytes`, flushed to disk.
bool WriteNewFile(const fs::path& path, const std::string& bytes, std::string& error) {
  // O_EXCL makes creation fail if the name is taken, so existing data is never truncated. Mode
  // 0600 keeps the contents to the owner.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot create " + path.string() + ": " + ErrnoText(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    // write may accept only part of the data, so the loop goes on from the count reached so far; a
    // signal before any byte was written just repeats the call.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A result of 0 sets no errno, so it is reported as a full disk. The partial file is removed
      // on this and the later error paths, so a failed call leaves no half-written file under the
      // name.
      error = "cannot write " + path.string() + ": " + ErrnoText(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + path.string() + ": " + ErrnoText(errno);
    ::close(fd);
    ::unlink(path.c_str());
    return false;
  }
  // Some file systems report a delayed write error only at close, so its result counts too. The
  // descriptor is not closed a second time after a failure.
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
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These three codes mean that the kernel or file system lacks the flag, and lead to the plain
  // rename below. Another code, such as EEXIST for a taken name, is a real answer and goes back to
  // the caller.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    error = errno;
    return false;
  }
#endif
  // The file system cannot refuse to replace: check first (a small race, but
  // only this process writes the data folder).
  if (Exists(to)) {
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

constexpr int kMaxDamagedCopies = 100000;

// Moves `path` to the first free "<path>.damaged-N".
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  // Tries the names in order and lets the rename itself detect a taken one: if ".damaged-1" exists
  // the result is EEXIST and ".damaged-2" is next. Other errors would repeat for each number, so
  // they end the search.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const fs::path aside = DamagedName(path, n);
    int err = 0;
    if (RenameNoReplace(path, aside, err)) {
      // The result is ignored: the move has already happened, and a failed flush only makes it
      // less durable.
      SyncFolder(path.parent_path());
      return aside;
    }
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
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const fs::path aside = DamagedName(path, n);
    if (Exists(aside)) continue;
    if (WriteNewFile(aside, bytes, error)) {
      SyncFolder(path.parent_path());
      return aside;
    }
    if (Exists(aside)) continue;  // taken meanwhile
    return std::nullopt;
  }
  error = "too many damaged copies already";
  return std::nullopt;
}

// Missing is kept apart from Unreadable because an absent file is normal on a first start, while
// one that exists but cannot be read is treated as damaged. Bytes are filled only in state Read,
// problem only in Unreadable.
struct FileRead {
  enum class State { Missing, Read, Unreadable } state = State::Missing;
  std::string bytes;
  std::string problem;
};

FileRead ReadWholeFile(const fs::path& path) {
  FileRead out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return out;
    out.state = FileRead::State::Unreadable;
    out.problem = "it cannot be opened: " + ErrnoText(errno);
    return out;
  }
  // Failure is assumed from here on, and only reaching the end of the file changes the state to
  // Read. An error branch therefore has only to set its problem text.
  out.state = FileRead::State::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.problem = "it cannot be examined: " + ErrnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    // Opening a folder for reading succeeds on Linux, so the kind has to be checked on the open
    // descriptor.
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
      // The size is checked again while reading because the file can grow after fstat; the limit
      // then still bounds the memory used.
      if (out.bytes.size() > PrefsStore::kMaxFileBytes) {
        out.problem = "it is larger than " + std::to_string(PrefsStore::kMaxFileBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  // Drops a partial read, so that a cut-off text is never parsed as if it were the whole file.
  if (out.state != FileRead::State::Read) out.bytes.clear();
  return out;
}

// The phrases are worded to follow "is" in the messages of ParseEntry and ParseFile.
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
  // Exactly one member is required, since with both "int" and "float" the type of the entry would
  // be ambiguous. An empty object fails here too, before begin() is dereferenced.
  if (entry.size() != 1) {
    problem = "it has " + std::to_string(entry.size()) + " members, not exactly one of \"int\", \"float\", \"string\"";
    return std::nullopt;
  }
  const auto member = entry.begin();
  const std::string& tag = member.key();
  const Json& value = member.value();
  if (tag == "int") {
    // The parser stores a negative integer as signed and a non-negative one as unsigned, and
    // is_number_integer is true for both. The branches keep each in its own 64-bit type, so
    // 3000000000 is seen as out of range instead of wrapping to a negative int.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      const auto v = value.get<std::int64_t>();
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return PrefsStore::Value(static_cast<std::int32_t>(v));
      problem = "the int value " + std::to_string(v) + " is out of range";
      return std::nullopt;
    }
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
    // Integers are accepted as well, so a hand-edited {"float": 1} loads as 1.0.
    if (value.is_number()) {
      const double v = value.get<double>();
      // The limit lies halfway between the largest float, 2^128 - 2^104, and 2^128. A value
      // exactly on it would round to infinity, so the comparison is strict.
      if (!(std::fabs(v) < kFloatLimit)) {
        problem = "the float value is out of range";
        return std::nullopt;
      }
      return PrefsStore::Value(static_cast<float>(v));
    }
    // JSON has no literals for these values, so FloatText writes them as texts and they are turned
    // back here.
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

// When ok is false only problem matters. When ok is true, values holds the good entries and
// skipped tells why others were left out.
struct Parsed {
  bool ok = false;
  std::string problem;  // why the whole file is rejected
  std::map<std::string, PrefsStore::Value, std::less<>> values;
  std::vector<std::string> skipped;  // "\"key\": reason"
};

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
  Json root;
  try {
    root = Json::parse(bytes);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    const auto bracket = what.find("] ");
    // Removes the library's own prefix, such as "[json.exception.parse_error.101] ", and keeps the
    // readable part with the position.
    if (bracket != std::string::npos) what.erase(0, bracket + 2);
    out.problem = "it is not valid JSON (" + what + ")";
    return out;
  } catch (const std::exception& e) {
    // Catches the library's other errors, such as a number too large for a double like 1e999,
    // which it does not report as a parse error.
    out.problem = std::string("it cannot be parsed (") + e.what() + ")";
    return out;
  }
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
  // Compares in the type the parser chose, so a negative or very large version cannot match
  // through a conversion.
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
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    std::string problem;
    // One bad entry does not reject the file: it is noted and the rest still load.
    if (auto value = ParseEntry(it.value(), problem)) {
      out.values.emplace(it.key(), std::move(*value));
    } else {
      // The key is written as a JSON text, so a line break or quote in it appears escaped and
      // cannot split the log line.
      out.skipped.push_back(Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ": " + problem);
    }
  }
  // If entries exist but none is usable, the file is rejected so that Open can try the backup. An
  // empty "entries" object has nothing skipped and is accepted as a valid empty store.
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
  // Without a precision, to_chars gives the shortest text that reads back to the same float, and
  // it ignores the locale, so the decimal sign is always a point.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // The reader parses as double and rounds to float; make sure the shortest
  // float text survives that double rounding, else write the exact double.
  double back = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), back);
  const float backFloat = static_cast<float>(back);
  // Compares bits instead of values, so 0.0 and -0.0 count as different and the sign of zero is
  // preserved.
  if (std::memcmp(&backFloat, &value, sizeof value) != 0) {
    auto [end2, ec2] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    text.assign(buffer, end2);
  }
  (void)ec;
  // "1" would be read as an integer and "-0" would lose its sign.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // By bits, a NaN equals the same NaN, so storing it again does not cause another save, while
    // changing 0.0 to -0.0 does count as a change.
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

}  // namespace

PrefsStore::PrefsStore(LogSink sink) : sink_(std::move(sink)) {}

PrefsStore::~PrefsStore() {
  // Last chance to write pending changes; the result is lost. Save may log, so whatever the sink
  // refers to must still be alive when the store is destroyed.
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
  // The level is clamped before it indexes the table: -1 prints as debug and 7 as error.
  std::cerr << "[" << kNames[level < 0 ? 0 : level > 2 ? 2 : level] << "] " << line << '\n';
}

fs::path PrefsStore::FilePath() const { return dataDir_ / kFileName; }
fs::path PrefsStore::BackupPath() const { return WithSuffix(FilePath(), ".bak"); }

const char* PrefsStore::TypeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "?";
}

// Strings come back quoted and escaped with invalid UTF-8 replaced, so the text is for showing or
// writing and is not the raw stored string.
std::string PrefsStore::ValueText(const Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return Json(std::get<std::string>(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

PrefsStore::LoadResult PrefsStore::Open(fs::path dataDir) {
  // Must come before the map and dataDir_ are replaced: pending changes belong to the old folder.
  // If this save fails, they are discarded with the map.
  if (open_ && dirty_) Save();
  values_.clear();
  dirty_ = false;
  unsavedFor_ = 0.0;
  fileIsOurs_ = false;
  lastSaveFailed_ = false;
  dataDir_ = std::move(dataDir);
  // Set even if the folder cannot be created below, so the store works in memory and later saves
  // try to create the folder again.
  open_ = true;

  LoadResult result;
  std::vector<std::string> notes;
  std::string folderError;
  if (!EnsureFolder(dataDir_, folderError)) {
    Write(kError, "the data folder cannot be made (" + folderError + "); preferences will not be saved");
    notes.push_back("the data folder cannot be made (" + folderError + ")");
  }
  // Left by a save that was cut short; never the only copy of anything.
  ::unlink(WithSuffix(FilePath(), ".tmp").c_str());
  ::unlink(WithSuffix(BackupPath(), ".tmp").c_str());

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
    // An unreadable file skips ParseFile and arrives here with the default ok of false, so both
    // kinds of failure share the same handling.
    if (!parsed.ok) {
      result.recovered = true;
      std::string error;
      if (auto aside = MoveAside(path, error)) {
        result.setAside.push_back(*aside);
        notes.push_back(name + " is damaged (" + problem + "), kept as " + aside->filename().string());
        Write(kWarning, path.string() + " is damaged: " + problem + "; moved aside as " + aside->string());
      } else {
        // The file stays where it is. Since fileIsOurs_ remains false after a failed load, Save
        // tries to move it aside again and gives up rather than replace it.
        notes.push_back(name + " is damaged (" + problem + ") and could not be moved aside (" + error + ")");
        Write(kError, path.string() + " is damaged: " + problem + "; it could not be moved aside (" + error +
                          ") and will not be overwritten");
      }
      return false;
    }
    values_ = std::move(parsed.values);
    if (!parsed.skipped.empty()) {
      result.recovered = true;
      result.skippedEntries = static_cast<int>(parsed.skipped.size());
      for (std::size_t i = 0; i < parsed.skipped.size() && i < kMaxEntryWarnings; ++i)
        Write(kWarning, "skipped entry " + parsed.skipped[i] + " of " + path.string());
      if (parsed.skipped.size() > kMaxEntryWarnings)
        Write(kWarning, "skipped " + std::to_string(parsed.skipped.size() - kMaxEntryWarnings) + " more entries of " +
                            path.string());
      std::string note = name + ": skipped " + std::to_string(parsed.skipped.size()) + " bad entr" +
                         (parsed.skipped.size() == 1 ? "y" : "ies") + ", kept " + std::to_string(values_.size());
      std::string error;
      // The copy is taken now because the next save writes only the kept entries, after which the
      // skipped ones would be gone from the main file.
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

  // Asked before load, which may move a damaged file away; asked afterwards, a damaged file would
  // look like a missing one and could pass for a fresh start. The backup is checked before its
  // load for the same reason.
  const bool fileMissing = !Exists(FilePath());
  if (load(FilePath())) {
    fileIsOurs_ = true;
    result.source = LoadResult::Source::File;
  } else {
    const bool backupMissing = !Exists(BackupPath());
    if (fileMissing && backupMissing) {
      // With neither file present this is a first start, so nothing is flagged as recovered and no
      // warning is logged.
      result.source = LoadResult::Source::Fresh;
    } else {
      result.recovered = true;
      if (fileMissing) notes.push_back(std::string(kFileName) + " is missing");
      if (load(BackupPath())) {
        // fileIsOurs_ stays false here, so the next save does not replace this backup. It remains
        // as loaded until the save after that.
        result.source = LoadResult::Source::Backup;
        notes.push_back("loaded the backup " + BackupPath().filename().string() + " (" +
                        std::to_string(values_.size()) + " entries)");
        Write(kWarning, "loaded the backup " + BackupPath().string());
        MarkDirty();  // write prefs.json again from the backup
      } else {
        result.source = LoadResult::Source::Empty;
        if (backupMissing) notes.push_back("there is no backup");
        notes.push_back("started empty");
        Write(kWarning, "no good saved preferences in " + dataDir_.string() + "; starting empty");
      }
    }
  }
  // Joins the notes in the order they arose, for example "prefs.json is missing; loaded the backup
  // prefs.json.bak (3 entries)".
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
  // Having nothing to write counts as success, even on a store that was never opened.
  if (!dirty_) return true;
  if (!open_) {
    Write(kDebug, "not opened on a data folder: changes are kept in memory only");
    return false;
  }
  std::string error;
  const fs::path file = FilePath();
  const fs::path temp = WithSuffix(file, ".tmp");

  auto fail = [&](const std::string& what) {
    // Only the first failure in a row is logged as an error; repeats from the autosave drop to
    // debug so they do not flood the log. dirty_ is left set, which is what makes a later attempt
    // write.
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
      // Stops the save here, because going on would rename the new file over data that was never
      // loaded.
      return fail("the unread file there cannot be moved aside (" + error + ")");
    }
  }

  // The text is assembled by hand to put each entry on its own line, such as "coins": {"int": 5}.
  // The result must stay within what ParseFile accepts.
  std::string bytes = "{\n  \"version\": " + std::to_string(kVersion) + ",\n  \"entries\": {";
  bool first = true;
  bool replacedText = false;
  auto text = [&](const std::string& s) {
    try {
      // A strict dump throws on invalid UTF-8. The second attempt substitutes the bad bytes and
      // sets the flag, so one bad string cannot block saving the rest.
      return Json(s).dump();
    } catch (const Json::type_error&) {
      replacedText = true;
      return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  };
  for (const auto& [key, value] : values_) {
    bytes += first ? "\n    " : ",\n    ";
    first = false;
    bytes += text(key);
    bytes += ": {\"";
    // The cast relies on the Type enumerators having the same order as the alternatives of Value.
    bytes += TypeName(static_cast<Type>(value.index()));
    bytes += "\": ";
    // Strings go through the local helper rather than ValueText, which would replace bad bytes
    // without setting the flag for the warning.
    bytes += value.index() == 2 ? text(std::get<std::string>(value)) : ValueText(value);
    bytes += '}';
  }
  // With no entries the opening brace is closed at once, giving "entries": {}.
  bytes += first ? "}\n}\n" : "\n  }\n}\n";
  if (replacedText)
    Write(kWarning, "some keys or texts are not valid UTF-8; they are saved with U+FFFD in place of the bad bytes");

  ::unlink(temp.c_str());
  if (!WriteNewFile(temp, bytes, error)) return fail(error);

  // The file being replaced becomes the backup. A hard link keeps prefs.json in
  // place the whole time; a copy stands in where links are not supported.
  if (fileIsOurs_ && Exists(file)) {
    const fs::path backup = BackupPath();
    const fs::path backupTemp = WithSuffix(backup, ".tmp");
    ::unlink(backupTemp.c_str());
    // link cannot replace an existing name, so the link is made under a temporary name and then
    // renamed over the old backup. The previous backup stays in place until that moment.
    bool linked = ::link(file.c_str(), backupTemp.c_str()) == 0;
    if (!linked) {
      FileRead old = ReadWholeFile(file);
      std::string copyError;
      linked = old.state == FileRead::State::Read && WriteNewFile(backupTemp, old.bytes, copyError);
    }
    // A backup that cannot be updated is only a warning: the new data is already complete in its
    // own temporary file, and the save goes on.
    if (!linked || ::rename(backupTemp.c_str(), backup.c_str()) != 0) {
      const int err = errno;
      Write(kWarning, "cannot update the backup " + backup.string() + ": " + ErrnoText(err));
      ::unlink(backupTemp.c_str());
    }
  }

  // The rename swaps the file in one step, so a reader finds either the old contents or the new,
  // never a mixture. Until it succeeds the old file is untouched.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("cannot rename " + temp.string() + ": " + ErrnoText(err));
  }
  // A failed flush does not fail the save, since the new file is already in place; only its
  // durability is uncertain.
  if (!SyncFolder(dataDir_)) {
    const int err = errno;
    Write(kWarning, "cannot flush the folder " + dataDir_.string() + ": " + ErrnoText(err));
  }

  // From now on the file may be replaced, and the next save turns it into the backup instead of
  // moving it aside.
  fileIsOurs_ = true;
  dirty_ = false;
  unsavedFor_ = 0.0;
  if (lastSaveFailed_) Write(kWarning, "saved " + file.string() + " again");
  lastSaveFailed_ = false;
  return true;
}

// Counts the time since the first unsaved change, not the latest, so a steady stream of writes
// cannot postpone the save. After a failed save the count restarts, giving a full delay between
// attempts rather than one in every frame.
void PrefsStore::Tick(double realDeltaSeconds) {
  if (!open_ || !dirty_) return;
  if (realDeltaSeconds > 0.0) unsavedFor_ += realDeltaSeconds;  // also drops NaN
  // The small slack keeps sixty 1/60 s frames at one second despite rounding.
  if (unsavedFor_ + 1e-9 >= kAutosaveDelaySeconds && !Save()) unsavedFor_ = 0.0;
}

void PrefsStore::MarkDirty() {
  // An already running count is left alone; resetting it here would let frequent changes hold off
  // the autosave indefinitely.
  if (dirty_) return;
  dirty_ = true;
  unsavedFor_ = 0.0;
}

// The single path for all setters. Writing an equal value leaves the store clean, so setting the
// same number every frame causes no disk writes. Changing the type counts as a change: int 1
// replaced by float 1.0 is stored and saved.
void PrefsStore::Put(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  MarkDirty();
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  // A value of another type is not converted: a key holding float 2.0 yields the default here,
  // although HasKey is true for it.
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

// Returns a copy, so the result stays valid after the key is changed or deleted.
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, Value(value)); }
void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, Value(value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Value(std::in_place_type<std::string>, value));
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Deleting an absent key changes nothing, so it must not trigger a save.
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty();
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  MarkDirty();
}

// Copies the entries in key order, so the list can be kept or walked while the store changes.
std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, static_cast<Type>(value.index()), value});
  return out;
}

}  // namespace engine
