#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The persistent preferences store: int, float and text values by key, as the
// mobile engines' player-prefs store them. One key holds one value of one
// type; setting it with another type replaces it, and reading it as another
// type answers the default. Reads see writes at once; the disk is written by
// Save(), by Tick() about a second after the first unsaved change, and by the
// destructor (at quit). Main thread only.
//
// On disk: "prefs.json" in the data folder, e.g.
//   {"version": 1, "entries": {"Cash": {"int": 200}, "Music": {"float": 0.7}},
//    "checksum": "crc32:5d1c0f2a"}
// Floats are written in their shortest exact form (never rounded). The
// checksum covers the entries as this store writes them ("key": {"type": v},
// in key order, each followed by a newline), so a flipped bit that still
// parses is found and the backup is loaded instead. A file without a checksum
// (written by an older build) loads as before, as do the texts "nan", "inf"
// and "-inf" such builds wrote for non-finite floats. When neither the file
// nor the backup is good, the entries of a file refused only for its checksum
// are used as read (set aside too, with a warning) rather than none at all.
//
// Setting a value is refused, with a warning and the key left as it was, when
// the float is not finite or the entry or the whole store would grow past its
// budget (kMaxEntryBytes, kMaxStoreBytes as written to the file). The budgets
// sit well below the size the reader accepts (kMaxFileBytes), so every save
// this store writes can be read back. Keys and texts that are not valid UTF-8
// are stored with U+FFFD in place of the bad bytes, as the file holds them.
//
// Save() is atomic: the whole store goes to "prefs.json.tmp" (written,
// fsync'd), the current file is hard-linked as "prefs.json.bak", the temporary
// file is renamed over "prefs.json" and the folder is fsync'd. A process
// killed at any point leaves the old file or the new one, never a torn one.
//
// Loading never throws and never loses what was saved: a damaged or unreadable
// file is renamed aside as "<file>.damaged-N" (N is the first number not taken,
// so an older copy is never replaced) with a warning saying what is wrong, then
// the backup is loaded if it is good, else the store starts empty. Single bad
// entries of an otherwise good file are skipped with a warning; a copy of that
// file is kept aside the same way. A file that was never read (set aside
// failed) is never overwritten: Save() tries to set it aside again first.
class PrefsStore {
 public:
  enum class Type { Int, Float, String };
  using Value = std::variant<std::int32_t, float, std::string>;  // index matches Type

  struct Entry {
    std::string key;
    Type type = Type::Int;
    Value value;
  };

  struct LoadResult {
    enum class Source {
      None,    // not opened yet
      Fresh,   // no file and no backup: a first run
      File,    // prefs.json
      Backup,  // prefs.json.bak, because prefs.json was missing or damaged
      Empty,   // nothing usable: started empty after setting damaged files aside
    };
    Source source = Source::None;
    bool recovered = false;  // something was missing, damaged or skipped
    std::string message;     // what happened, for the log or a debug screen
    int skippedEntries = 0;
    std::vector<std::filesystem::path> setAside;  // damaged copies made by this load
  };

  // level: 0 debug, 1 warning, 2 error. The sink must outlive the store: the
  // destructor's save may log.
  using LogSink = std::function<void(int level, const std::string& text)>;

  static constexpr int kVersion = 1;
  static constexpr double kAutosaveDelaySeconds = 1.0;
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
  static constexpr std::size_t kMaxEntryBytes = 4u << 20;
  static constexpr std::size_t kMaxStoreBytes = 48u << 20;
  static constexpr const char* kFileName = "prefs.json";

  // An empty sink writes to stderr.
  explicit PrefsStore(LogSink sink = {});
  // Saves unsaved changes (the at-quit save).
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Loads dataDir/prefs.json, creating the folder (mode 0700) if missing. The
  // store is emptied first; a store already open is saved before it switches.
  // Until Open() the store lives in memory only and Save() answers false.
  LoadResult Open(std::filesystem::path dataDir);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // True when the value is stored; false when it is refused (see above), with
  // the reason in *refusal when given.
  bool SetInt(std::string_view key, std::int32_t value, std::string* refusal = nullptr);
  bool SetFloat(std::string_view key, float value, std::string* refusal = nullptr);
  bool SetString(std::string_view key, std::string_view value, std::string* refusal = nullptr);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every entry, sorted by key (for a debugging command).
  std::vector<Entry> Entries() const;
  std::size_t Size() const { return values_.size(); }

  // Writes the whole store if it has unsaved changes; true when the disk holds
  // what the store holds. On failure the old file is intact, the error is
  // logged and the changes stay unsaved (Tick retries a second later).
  bool Save();
  bool Flush() { return Save(); }

  // Once per frame with the frame's real (unscaled) delta: saves when the
  // store has held unsaved changes for kAutosaveDelaySeconds of real time.
  void Tick(double realDeltaSeconds);

  void SetLogSink(LogSink sink);

  // Points of a save, in order, where a test can stop the process to prove
  // that a save cut short at any of them loses nothing that was saved.
  enum class SavePoint {
    TempHalfWritten,  // half of the new content is in prefs.json.tmp
    TempWritten,      // prefs.json.tmp is complete and flushed
    BackupKept,       // the old prefs.json is also prefs.json.bak
    Renamed,          // prefs.json.tmp has replaced prefs.json
  };
  using SaveHook = std::function<void(SavePoint)>;
  void SetSaveHook(SaveHook hook) { saveHook_ = std::move(hook); }

  // Bytes the entries take in the file (what kMaxStoreBytes limits).
  std::size_t StoreBytes() const { return storeBytes_; }

  bool IsOpen() const { return open_; }
  bool IsDirty() const { return dirty_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  std::filesystem::path FilePath() const;
  std::filesystem::path BackupPath() const;
  const LoadResult& LastLoad() const { return lastLoad_; }

  // What the bytes of a save hold, as Open() reads them: ok with its entries
  // (bad single entries skipped, with their reasons), or why the whole file
  // is damaged. Touches no file; for the loader, tools and fuzzing.
  struct ParsedSave {
    bool ok = false;
    std::string problem;
    std::vector<Entry> entries;        // sorted by key
    std::vector<std::string> skipped;  // "\"key\": reason"
  };
  static ParsedSave ParseSave(const std::string& bytes);

  static const char* TypeName(Type type);
  // The value as the file writes it: 200, 0.7, "text" (quoted, escaped).
  static std::string ValueText(const Value& value);

 private:
  bool Put(std::string_view key, Value value, std::string* refusal);
  void MarkDirty();
  void Write(int level, const std::string& text) const;

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path dataDir_;
  LogSink sink_;
  LoadResult lastLoad_;
  bool open_ = false;
  bool dirty_ = false;
  // prefs.json holds content this store read or wrote, so it may become the
  // backup; false while an unread file may sit there.
  bool fileIsOurs_ = false;
  double unsavedFor_ = 0.0;
  bool lastSaveFailed_ = false;
  std::size_t storeBytes_ = 0;
  SaveHook saveHook_;
};

}  // namespace engine
