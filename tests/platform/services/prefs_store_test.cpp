/*
 * Drives PrefsStore against real files in a temporary folder made for each test, then checks what
 * the store returns, what it logs and which bytes are left on disk. Many tests follow one pattern:
 * a first store sets values and writes them through Save or its destructor at the end of an inner
 * block, and a second store opens the same folder to show what persisted. Parameterised groups
 * repeat the recovery tests over a table of damaged files and cut a save short at chosen points in
 * a forked child. Stores log into a LogLines object, so a test can require that a problem was
 * reported or that nothing was.
 */
#include "platform/services/prefs_store.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Reads in binary so the comparison is byte for byte. A file that cannot be opened gives an empty
// string, the same result as an empty file, so tests that care about the difference also check for
// existence.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. It does not create folders, so tests that plant a file before the
// first Open call create_directories first. The stream closes on return, so the bytes are there
// for the next Open.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Copies the raw bits so that floats can be compared exactly: 0.0f and -0.0f are equal under ==
// but give 0 and 0x80000000 here.
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The reverse of Bits, used to turn generated 32-bit patterns into floats.
float FromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Collects what a store logs. The sink captures this object's address, so a LogLines must outlive
// the stores that use it and must not be moved while they live. The fixture holds it as a member,
// and the stores are locals of the test body, which are destroyed first.
struct LogLines {
  std::vector<std::pair<int, std::string>> lines;
  PrefsStore::LogSink Sink() {
    return [this](int level, const std::string& text) { lines.emplace_back(level, text); };
  }
  // A warning or error whose text holds every given fragment.
  bool HasProblem(std::initializer_list<std::string> fragments) const {
    for (const auto& [level, text] : lines) {
      // Levels below 1 are not problems, so informational lines cannot satisfy a check for a
      // warning.
      if (level < 1) continue;
      bool all = true;
      // All fragments must be in the same line; a file name in one message and the reason in
      // another do not count as a match.
      for (const std::string& f : fragments) all = all && text.find(f) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  int Problems() const {
    int n = 0;
    for (const auto& line : lines) n += line.first >= 1;
    return n;
  }
};

// Gives each test its own folder, so files left by one test cannot influence another, even when
// tests run in parallel processes.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the path needs a writable string, and the
    // finished name is read back from it.
    std::string pattern = (fs::path(::testing::TempDir()) / "prefs_store_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Only the parent exists at this point. The data folder is left for Open to create, or for a
    // test that plants files to create itself.
    dir_ = root_ / "data";
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path File() const { return dir_ / "prefs.json"; }
  fs::path Backup() const { return dir_ / "prefs.json.bak"; }
  // Builds the name of a file that was set aside: Damaged(1) is prefs.json.damaged-1, and
  // Damaged(1, "prefs.json.bak") is prefs.json.bak.damaged-1.
  fs::path Damaged(int n, const char* base = "prefs.json") const {
    return dir_ / (std::string(base) + ".damaged-" + std::to_string(n));
  }

  fs::path root_;
  fs::path dir_;
  LogLines log_;
};

// --- values -----------------------------------------------------------------

TEST_F(PrefsStoreTest, EveryTypeRoundTripsAcrossAReopen) {
  const std::vector<std::int32_t> ints = {0, 1, -1, 200, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // Covers the edges of the format: both zeros, the smallest denormal, the smallest normal and the
  // largest values. From 16777216 (2 to the power 24) neighbouring floats are 2 apart, so 16777218
  // is the next one and shows any loss of digits.
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.7f,
                                     1.0f,
                                     0.1f,
                                     -3.14159274f,
                                     16777216.0f,
                                     16777218.0f,
                                     1e-45f,
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::epsilon()};
  // The text with a NUL is built with its length, 12, because construction from a plain literal
  // would stop at the NUL and test nothing but "nul ".
  const std::vector<std::string> texts = {"",
                                          "plain",
                                          "quote \" backslash \\ slash / tab \t newline \n",
                                          std::string("nul \0 inside", 12),
                                          "\x01\x1f control",
                                          "Ünïcödé ✓ 日本語 🚌",
                                          std::string(5000, 'x')};
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) store.SetString("text" + std::to_string(i), texts[i]);
    store.SetInt("key with \"quotes\" and ✓", 7);
    // The empty string is an ordinary key, so it has to survive the file as well.
    store.SetInt("", 8);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::File);
  EXPECT_FALSE(result.recovered) << result.message;
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i)), ints[i]);
  // Compares bits because a plain == would accept 0.0f where -0.0f was saved.
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(Bits(store.GetFloat("float" + std::to_string(i))), Bits(floats[i])) << floats[i];
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store.GetString("text" + std::to_string(i)), texts[i]);
  EXPECT_EQ(store.GetInt("key with \"quotes\" and ✓"), 7);
  EXPECT_EQ(store.GetInt(""), 8);
  EXPECT_EQ(log_.Problems(), 0);
}

TEST_F(PrefsStoreTest, FloatsRoundTripBitForBit) {
  // A spread of bit patterns over every exponent, sign and mantissa.
  std::vector<float> floats;
  // A fixed seed makes the sequence the same on each run, so a failure can be repeated. The
  // unsigned multiplication wraps modulo 2 to the power 32, which is what the generator relies on.
  std::uint32_t state = 12345;
  while (floats.size() < 20000) {
    state = state * 1664525u + 1013904223u;
    const float f = FromBits(state);
    // NaN patterns are left out because SetFloat refuses them, so such a key would read back as
    // the default.
    if (!std::isnan(f)) floats.push_back(f);
  }
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  // Mismatches are counted so that a broken conversion gives one failure rather than up to 20000.
  int mismatches = 0;
  for (std::size_t i = 0; i < floats.size(); ++i)
    mismatches += Bits(store.GetFloat("f" + std::to_string(i))) != Bits(floats[i]);
  EXPECT_EQ(mismatches, 0);
}

TEST_F(PrefsStoreTest, FloatsAreWrittenInShortForm) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  store.SetFloat("Music", 0.7f);
  store.SetFloat("Sound", 1.0f);
  ASSERT_TRUE(store.Save());
  const Json root = Json::parse(ReadBytes(File()));
  EXPECT_EQ(root["version"], 1);
  // 0.7f widened to double would print as 0.699999988079071, so this holds only when the shortest
  // text that still gives the same float is written.
  EXPECT_EQ(root["entries"]["Music"].dump(), "{\"float\":0.7}");
  // The ".0" stays, which keeps the number a floating-point one when the JSON is parsed again.
  EXPECT_EQ(root["entries"]["Sound"].dump(), "{\"float\":1.0}");
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValue) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    store.SetInt("k", 5);
    store.SetFloat("k", 2.5f);
    // A getter of another type does not convert: the key holds 2.5f, and GetInt gives the default
    // 9, not 2.
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    store.SetString("k", "text");
    EXPECT_EQ(store.GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(store.GetString("k"), "text");
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetInt("k"), 3);
    // One key holds one value whatever its type; setting another type must not leave the old entry
    // beside the new one.
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].type, PrefsStore::Type::Int);
    // Left unsaved on purpose of the block: the destructor writes it, and the store opened below
    // must see the last type as well as the last value.
    store.SetString("k", "last");
  }
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.Entries()[0].type, PrefsStore::Type::String);
  EXPECT_EQ(store.GetString("k"), "last");
  EXPECT_EQ(store.GetInt("k"), 0);
}

TEST_F(PrefsStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  EXPECT_EQ(store.GetInt("Cash"), 0);
  // The explicit default 0 and the omitted one above must behave alike.
  EXPECT_EQ(store.GetInt("MY_REWARD_KEY", 0), 0);
  EXPECT_EQ(store.GetInt("Cash", 42), 42);
  EXPECT_EQ(store.GetFloat("Music"), 0.0f);
  EXPECT_EQ(store.GetFloat("Music", 0.25f), 0.25f);
  EXPECT_EQ(store.GetString("Name"), "");
  EXPECT_EQ(store.GetString("Name", "nobody"), "nobody");
  EXPECT_FALSE(store.HasKey("Cash"));
  store.SetFloat("Music", 0.7f);
  EXPECT_EQ(store.GetInt("Music"), 0);
  // GetInt gives 0 in the line above, which could also come from truncating 0.7. A default of -5
  // tells the two apart.
  EXPECT_EQ(store.GetInt("Music", -5), -5);
  EXPECT_EQ(store.GetString("Music", "x"), "x");
  EXPECT_TRUE(store.HasKey("Music"));
}

TEST_F(PrefsStoreTest, HasKeyDeleteKeyAndDeleteAllPersist) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    // Deleting happens before any save, so the file written by the destructor must hold a and c
    // but not b.
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("a"));
  }
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    // Clearing the store counts as a change: it is saved at the end of the block, and the third
    // store has to find nothing.
    store.DeleteAll();
    EXPECT_EQ(store.Size(), 0u);
  }
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  EXPECT_EQ(store.Size(), 0u);
}

TEST_F(PrefsStoreTest, EntriesAreSortedByKeyWithTypeAndValue) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  store.SetString("b", "x\"y");
  store.SetInt("W_Sunny", 1);
  store.SetFloat("Music", 0.7f);
  store.SetInt("Cash", 200);
  const auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 4u);
  // The order is by byte value, not alphabetical without case: 'W' is 0x57 and 'b' is 0x62, so
  // "W_Sunny" comes before "b" although the entries were set in another order.
  EXPECT_EQ(entries[0].key, "Cash");
  EXPECT_EQ(entries[1].key, "Music");
  EXPECT_EQ(entries[2].key, "W_Sunny");
  EXPECT_EQ(entries[3].key, "b");
  EXPECT_EQ(entries[0].type, PrefsStore::Type::Int);
  EXPECT_EQ(entries[1].type, PrefsStore::Type::Float);
  EXPECT_EQ(entries[3].type, PrefsStore::Type::String);
  EXPECT_EQ(std::get<std::int32_t>(entries[0].value), 200);
  EXPECT_EQ(PrefsStore::ValueText(entries[0].value), "200");
  EXPECT_EQ(PrefsStore::ValueText(entries[1].value), "0.7");
  // Text is shown quoted and escaped, so x"y appears as "x\"y", while numbers appear bare.
  EXPECT_EQ(PrefsStore::ValueText(entries[3].value), "\"x\\\"y\"");
  EXPECT_STREQ(PrefsStore::TypeName(entries[1].type), "float");
}

TEST_F(PrefsStoreTest, WritingTheSameValueOrDeletingNothingIsNoChange) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  store.SetInt("a", 1);
  // Negative zero is chosen because it equals 0.0f under ==. The last step of the test needs the
  // store to notice that change of sign.
  store.SetFloat("f", -0.0f);
  ASSERT_TRUE(store.Save());
  store.SetInt("a", 1);
  store.SetFloat("f", -0.0f);
  store.DeleteKey("missing");
  EXPECT_FALSE(store.IsDirty());
  store.SetFloat("f", 0.0f);  // another bit pattern is a change
  EXPECT_TRUE(store.IsDirty());
}

// --- saving -----------------------------------------------------------------

TEST_F(PrefsStoreTest, AutosavesOneSecondAfterTheFirstChangeAndNotBefore) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  store.SetInt("Cash", 200);
  // 59 frames of 1/60 s come to about 0.983 s, just under the delay, and the single tick below
  // completes the second.
  for (int frame = 0; frame < 59; ++frame) store.Tick(1.0 / 60.0);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(store.IsDirty());
  store.Tick(1.0 / 60.0);
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"]["Cash"]["int"], 200);

  // Later changes do not postpone the save of the first unsaved one.
  store.SetInt("Cash", 300);
  // Traced from the change to 300: 0.5 s pass, the value becomes 400, and 0.49 s more make 0.99 s,
  // so the file still holds 200. The last 0.01 s completes the second, and the save writes the
  // current 400, not the 300 that started the clock.
  store.Tick(0.5);
  store.SetInt("Cash", 400);
  store.Tick(0.49);
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"]["Cash"]["int"], 200);
  store.Tick(0.01);
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"]["Cash"]["int"], 400);

  // A long frame saves at once; negative and NaN deltas do not advance.
  store.SetInt("Cash", 500);
  // If -5 were added to the elapsed time, the 3 seconds below would not reach the limit. If NaN
  // were added, the sum would stay NaN, and no comparison with the limit would hold again.
  store.Tick(-5.0);
  store.Tick(std::nan(""));
  EXPECT_TRUE(store.IsDirty());
  store.Tick(3.0);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"]["Cash"]["int"], 500);
}

TEST_F(PrefsStoreTest, NothingIsWrittenWithoutAChange) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  // Ten seconds of frames on a clean store, well past the autosave delay.
  for (int frame = 0; frame < 600; ++frame) store.Tick(1.0 / 60.0);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(File()));

  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  // Deleting the file makes any later write visible: with nothing changed since the flush, neither
  // Save nor the ticks may bring it back. Save still returns true, since having nothing to write
  // is not a failure.
  fs::remove(File());
  EXPECT_TRUE(store.Save());
  for (int frame = 0; frame < 600; ++frame) store.Tick(1.0 / 60.0);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrefsStoreTest, SavesAtQuitAndOnFlush) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    store.SetInt("HasRequestedNotificationPermission", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(fs::exists(File()));
    store.SetInt("MY_REWARD_KEY", 50);
    // Quit before any autosave: the destructor saves.
  }
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  EXPECT_EQ(store.GetInt("HasRequestedNotificationPermission"), 1);
  EXPECT_EQ(store.GetInt("MY_REWARD_KEY"), 50);
}

TEST_F(PrefsStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  store.SetInt("Cash", 1);
  ASSERT_TRUE(store.Save());
  // The first save has no earlier file to keep, so no backup may appear.
  EXPECT_FALSE(fs::exists(Backup()));
  const std::string first = ReadBytes(File());
  store.SetInt("Cash", 2);
  ASSERT_TRUE(store.Save());
  // The backup is compared as bytes, not as values: it must be the earlier file unchanged and not
  // a fresh rendering of it.
  EXPECT_EQ(ReadBytes(Backup()), first);
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"]["Cash"]["int"], 2);
  // Both temporary names must be gone once a save has succeeded.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.bak.tmp"));
}

TEST_F(PrefsStoreTest, CreatesTheDataFolderOwnerOnly) {
  // Three missing levels, so that the permissions of the created parents are checked and not just
  // those of the last folder.
  dir_ = root_ / "a" / "b" / "c";
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  for (const fs::path& p : {root_ / "a", root_ / "a" / "b", dir_}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  struct stat st {};
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PrefsStoreTest, AStoreNeverOpenedKeepsValuesInMemoryOnly) {
  PrefsStore store(log_.Sink());
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  // With no folder there is nowhere to write: Save reports failure, and the tick of 5 s leaves the
  // change pending instead of marking it as saved.
  EXPECT_FALSE(store.Save());
  store.Tick(5.0);
  EXPECT_TRUE(store.IsDirty());
}

TEST_F(PrefsStoreTest, OpeningAnotherFolderSavesTheFirst) {
  PrefsStore store(log_.Sink());
  store.Open(root_ / "one");
  store.SetInt("a", 1);
  // The second Open has to write the pending change to the first folder before it drops the values
  // in memory. Going back to the first folder shows that the change was kept.
  store.Open(root_ / "two");
  EXPECT_FALSE(store.HasKey("a"));
  store.Open(root_ / "one");
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, TextThatIsNotUtf8IsSavedReplacedWithAWarning) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    // The literal is split because \xffb would be read as one longer hex escape. The byte 0xFF
    // cannot occur in UTF-8.
    store.SetString("bad", "a\xff" "b");
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(log_.HasProblem({"UTF-8"}));
  PrefsStore store(log_.Sink());
  EXPECT_FALSE(store.Open(dir_).recovered);
  // The bad byte comes back as U+FFFD, which is three bytes in UTF-8, so the text grows from 3 to
  // 5 bytes. The file itself is valid, hence no recovery on reopening.
  EXPECT_EQ(store.GetString("bad"), "a\xEF\xBF\xBD" "b");
}

TEST_F(PrefsStoreTest, TheDefaultSinkWritesToStderr) {
  fs::create_directories(dir_);
  WriteBytes(File(), "garbage");
  ::testing::internal::CaptureStderr();
  {
    // No sink is passed, so the default one has to produce the line. The capture is read after the
    // block so that output from the destructor is included too.
    PrefsStore store;
    store.Open(dir_);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[warning] prefs: "), std::string::npos) << err;
  EXPECT_NE(err.find("prefs.json"), std::string::npos) << err;
}

// --- damaged files ----------------------------------------------------------

constexpr const char* kGoodBackup =
    R"({"version": 1, "entries": {"Cash": {"int": 123}, "Music": {"float": 0.5}}})";

// One damaged file: its bytes and a fragment the warning must hold. The bytes are a std::string
// because some cases hold NULs. The name becomes part of a test name, so it must be unique and
// made of letters, digits or underscores.
struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* problem;  // a fragment of the warning
};

// Test names already say which case runs; keep the bytes out of the listing.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

std::vector<DamagedCase> DamagedCases() {
  using namespace std::string_literals;
  // The s suffix keeps the length of literals with embedded NULs, which would otherwise end at the
  // first one. Cases run from unreadable bytes to valid JSON of the wrong shape. When no entry at
  // all is usable, the whole file counts as damaged, unlike a file with a few bad entries. The
  // deep nesting case uses 100000 brackets, so the limit of 64 has to act before recursion could
  // exhaust the stack.
  return {
      {"Empty", "", "empty"},
      {"Truncated", R"({"version": 1, "entries": {"Cash": {"int": 200}, "Mus)", "not valid JSON"},
      {"TruncatedAfterAnEntry", R"({"version": 1, "entries": {"Cash": {"int": 200},)", "not valid JSON"},
      {"GarbageBytes", "\x00\x01\xff\xfe\x7f garbage \x00\x00 {"s, "not valid JSON"},
      {"AllNul", std::string(4096, '\0'), "not valid JSON"},
      {"ValidJsonThenNulPadding", R"({"version": 1, "entries": {}})"s + std::string(64, '\0'), "not valid JSON"},
      {"ValidJsonThenGarbage", R"({"version": 1, "entries": {}} trailing)", "not valid JSON"},
      {"NulInsideAnEntry", "{\"version\": 1, \"entries\": {\"Cash\": {\"int\": 2\x00""00}}}"s, "NUL byte"},
      {"TopLevelList", "[1, 2, 3]", "top level is a list"},
      {"TopLevelText", R"("just text")", "top level is a text"},
      {"TopLevelNull", "null", "top level is null"},
      {"NoVersion", R"({"entries": {"Cash": {"int": 1}}})", "no \"version\""},
      {"VersionIsText", R"({"version": "1", "entries": {}})", "\"version\" is a text"},
      {"UnknownVersion", R"({"version": 99, "entries": {"Cash": {"int": 1}}})", "version 99"},
      {"NoEntries", R"({"version": 1})", "no \"entries\""},
      {"EntriesIsAList", R"({"version": 1, "entries": [{"Cash": 1}]})", "\"entries\" is a list"},
      {"EntriesIsANumber", R"({"version": 1, "entries": 5})", "\"entries\" is an integer"},
      {"EntriesOfWrongTypes", R"({"version": 1, "entries": {"Cash": 200, "Music": 0.7, "Name": "x"}})",
       "none of its 3 entries"},
      {"EntryValuesOfWrongTypes", R"({"version": 1, "entries": {"Cash": {"int": "lots"}, "Music": {"float": []}}})",
       "none of its 2 entries"},
      {"ChecksumIsNotText", R"({"version": 1, "entries": {"Cash": {"int": 1}}, "checksum": 5})",
       "\"checksum\" is an integer"},
      {"DeepNesting", R"({"version": 1, "entries": {"Cash": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
       "deeper than 64"},
      {"NumberOutOfRange", R"({"version": 1, "entries": {"Cash": {"int": 1e400}}})", "out of range"},
  };
}

// Combines the temporary folder with the case table; each test below runs once per case.
class PrefsStoreDamagedTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsStoreDamagedTest, StartsFromTheBackupAndKeepsTheDamagedFile) {
  fs::create_directories(dir_);
  WriteBytes(File(), GetParam().bytes);
  // The backup holds Cash 123 and Music 0.5, values that none of the damaged cases contain, so
  // reading them proves where they came from.
  WriteBytes(Backup(), kGoodBackup);

  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_TRUE(result.recovered);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Backup);
  EXPECT_EQ(store.GetInt("Cash"), 123);
  EXPECT_EQ(store.GetFloat("Music"), 0.5f);
  // Setting a file aside must keep its exact bytes, so that what was in it can still be examined
  // or rescued.
  EXPECT_EQ(ReadBytes(Damaged(1)), GetParam().bytes);
  ASSERT_EQ(result.setAside.size(), 1u);
  EXPECT_EQ(result.setAside[0], Damaged(1));
  EXPECT_TRUE(log_.HasProblem({File().string(), GetParam().problem})) << result.message;
  EXPECT_NE(result.message.find("prefs.json"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("backup"), std::string::npos) << result.message;

  // Saving writes prefs.json again and leaves the backup as it was.
  store.SetInt("Cash", 124);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(Backup()), kGoodBackup);
  EXPECT_EQ(ReadBytes(Damaged(1)), GetParam().bytes);

  // The first store is still alive here, but it has just been saved and has no change left, so its
  // destructor does not disturb the file.
  PrefsStore again(log_.Sink());
  const auto reopened = again.Open(dir_);
  EXPECT_FALSE(reopened.recovered) << reopened.message;
  EXPECT_EQ(again.GetInt("Cash"), 124);
  EXPECT_EQ(again.GetFloat("Music"), 0.5f);
}

TEST_P(PrefsStoreDamagedTest, StartsEmptyWithoutABackupAndKeepsTheDamagedFile) {
  fs::create_directories(dir_);
  WriteBytes(File(), GetParam().bytes);

  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_TRUE(result.recovered);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Empty);
  EXPECT_EQ(store.Size(), 0u);
  // Starting empty is not itself a change. Otherwise an autosave would write an empty store before
  // the program had set anything.
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(ReadBytes(Damaged(1)), GetParam().bytes);
  EXPECT_TRUE(log_.HasProblem({File().string(), GetParam().problem})) << result.message;

  store.SetInt("Cash", 200);
  ASSERT_TRUE(store.Save());
  // Two saves are needed to see the backup: the first finds no prefs.json, since the damaged one
  // was moved away, and the second keeps the first. The backup therefore holds 200, not the
  // damaged bytes.
  store.SetInt("Cash", 300);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(Damaged(1)), GetParam().bytes);
  EXPECT_FALSE(fs::exists(Damaged(2)));
  EXPECT_EQ(Json::parse(ReadBytes(Backup()))["entries"]["Cash"]["int"], 200);
}

TEST_P(PrefsStoreDamagedTest, NeverReplacesAnOlderDamagedCopy) {
  fs::create_directories(dir_);
  // With numbers 1 and 2 taken, the new copy must get 3, so damage on several starts does not
  // erase earlier evidence.
  WriteBytes(Damaged(1), "older one");
  WriteBytes(Damaged(2), "older two");
  WriteBytes(File(), GetParam().bytes);

  PrefsStore store(log_.Sink());
  store.Open(dir_);
  EXPECT_EQ(ReadBytes(Damaged(1)), "older one");
  EXPECT_EQ(ReadBytes(Damaged(2)), "older two");
  EXPECT_EQ(ReadBytes(Damaged(3)), GetParam().bytes);
}

TEST_P(PrefsStoreDamagedTest, ADamagedBackupIsKeptAsideToo) {
  fs::create_directories(dir_);
  WriteBytes(File(), GetParam().bytes);
  WriteBytes(Backup(), GetParam().bytes);

  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Empty);
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_EQ(ReadBytes(Damaged(1)), GetParam().bytes);
  // The backup is numbered under its own base name, so both files can be number 1 without
  // colliding.
  EXPECT_EQ(ReadBytes(Damaged(1, "prefs.json.bak")), GetParam().bytes);
  EXPECT_TRUE(log_.HasProblem({Backup().string(), GetParam().problem}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreDamagedTest, ::testing::ValuesIn(DamagedCases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(PrefsStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
  // Creates dir_ as well as a folder with the name of the file.
  fs::create_directories(File());
  WriteBytes(Backup(), kGoodBackup);
  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Backup);
  EXPECT_EQ(store.GetInt("Cash"), 123);
  EXPECT_TRUE(fs::is_directory(Damaged(1)));
  EXPECT_TRUE(log_.HasProblem({File().string(), "folder"}));
  store.SetInt("Cash", 5);
  // The save needs the name free, because a file cannot be renamed over a folder. It succeeds
  // because Open moved the folder away.
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(fs::is_regular_file(File()));
}

TEST_F(PrefsStoreTest, BadEntriesAreSkippedAndTheRestKept) {
  // Of the 13 entries, Cash, Music, Name and IntAsFloat are usable and 9 are not. 3000000000 is
  // above the 32-bit maximum of 2147483647, and 1e300 is above the largest float, about 3.4e38. An
  // integer is accepted as a float, but 1.5 is not accepted as an int. The unknown top-level field
  // is ignored and does not count as skipped.
  const std::string bytes = R"({"version": 1, "entries": {
    "Cash": {"int": 200},
    "Music": {"float": 0.7},
    "Name": {"string": "bus"},
    "WideInt": {"int": 3000000000},
    "FractionInt": {"int": 1.5},
    "TextFloat": {"float": "loud"},
    "HugeFloat": {"float": 1e300},
    "NumberText": {"string": 5},
    "UnknownType": {"bool": true},
    "TwoTypes": {"int": 1, "float": 1.0},
    "NoType": {},
    "Bare": 5,
    "IntAsFloat": {"float": 3}
  }, "futureField": [1, 2]})";
  fs::create_directories(dir_);
  WriteBytes(File(), bytes);

  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  // The file remains the source because some entries were usable, yet recovered is set so that the
  // caller learns about the loss.
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::File);
  EXPECT_TRUE(result.recovered);
  EXPECT_EQ(result.skippedEntries, 9);
  EXPECT_EQ(store.GetInt("Cash"), 200);
  EXPECT_EQ(store.GetFloat("Music"), 0.7f);
  EXPECT_EQ(store.GetString("Name"), "bus");
  EXPECT_EQ(store.GetFloat("IntAsFloat"), 3.0f);
  EXPECT_EQ(store.Size(), 4u);
  for (const char* key : {"WideInt", "FractionInt", "TextFloat", "HugeFloat", "NumberText", "UnknownType", "TwoTypes",
                          "NoType", "Bare"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    // The key is searched for with its quotes, so that each skipped entry must be named in a
    // message of its own or in a list, together with the file.
    EXPECT_TRUE(log_.HasProblem({std::string("\"") + key + "\"", File().string()})) << key;
  }
  // The file as read is kept aside; the store rewrites prefs.json without the
  // bad entries.
  EXPECT_EQ(ReadBytes(Damaged(1)), bytes);
  // Open copies the file aside here instead of moving it, so prefs.json is still in place until
  // the next save.
  EXPECT_EQ(ReadBytes(File()), bytes);
  EXPECT_TRUE(store.IsDirty());
  store.Tick(1.0);
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"].size(), 4u);
  // The file as read becomes the backup in the ordinary way.
  EXPECT_EQ(ReadBytes(Backup()), bytes);

  PrefsStore again(log_.Sink());
  EXPECT_FALSE(again.Open(dir_).recovered);
  EXPECT_EQ(again.GetInt("Cash"), 200);
}

TEST_F(PrefsStoreTest, AMissingFileWithABackupLoadsTheBackup) {
  fs::create_directories(dir_);
  WriteBytes(Backup(), kGoodBackup);
  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Backup);
  EXPECT_TRUE(result.recovered);
  EXPECT_EQ(store.GetInt("Cash"), 123);
  // No value was set, so the write shows that loading from the backup leaves the store needing a
  // save. That save must not touch the backup, which was the one good copy until then.
  store.Tick(1.0);
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(ReadBytes(Backup()), kGoodBackup);
}

TEST_F(PrefsStoreTest, AFreshFolderIsNoProblem) {
  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  // Fresh means that neither a file nor a backup was found. Empty is what the damage tests get
  // when files existed but none could be used.
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Fresh);
  EXPECT_FALSE(result.recovered);
  EXPECT_EQ(log_.Problems(), 0);
}

TEST_F(PrefsStoreTest, AFileThatWasNeverReadIsMovedAsideNotOverwritten) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  // Someone else writes the file after this store found none.
  WriteBytes(File(), "written behind our back");
  store.SetInt("Cash", 1);
  // The store found no file at Open, so it cannot take this one for its own earlier save. It goes
  // aside as damaged instead of becoming the backup, which is why no backup exists afterwards.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(Damaged(1)), "written behind our back");
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_EQ(Json::parse(ReadBytes(File()))["entries"]["Cash"]["int"], 1);
}

TEST_F(PrefsStoreTest, ALeftOverTemporaryFileIsIgnored) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    store.SetInt("Cash", 7);
  }
  // Imitates a save that stopped partway. It is written after the block so that the destructor's
  // save cannot remove or replace it.
  WriteBytes(dir_ / "prefs.json.tmp", R"({"version": 1, "entries": {"Ca)");
  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_FALSE(result.recovered);
  EXPECT_EQ(store.GetInt("Cash"), 7);
  // Open clears the leftover away, and without reporting a recovery, since the real file was
  // whole.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
}

// --- values the store refuses ---------------------------------------------

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefusedAndTheKeyKeepsItsValue) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  ASSERT_TRUE(store.SetFloat("Music", 0.7f));
  // Saving first makes the store clean, so IsDirty at the end shows that refused values do not
  // count as changes.
  ASSERT_TRUE(store.Save());
  for (const float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
    std::string why;
    EXPECT_FALSE(store.SetFloat("Music", bad, &why));
    EXPECT_NE(why.find("not finite"), std::string::npos) << why;
    // The reason argument can be left out, and a refused value must not create a key that did not
    // exist.
    EXPECT_FALSE(store.SetFloat("Other", bad));
  }
  EXPECT_EQ(store.GetFloat("Music"), 0.7f);
  EXPECT_FALSE(store.HasKey("Other"));
  EXPECT_FALSE(store.IsDirty());
  EXPECT_TRUE(log_.HasProblem({"\"Music\"", "not finite", "keeps its value"}));
}

TEST_F(PrefsStoreTest, SavesOfOlderBuildsStillLoadAndGainAChecksum) {
  // No checksum, and the texts older builds wrote for non-finite floats.
  fs::create_directories(dir_);
  WriteBytes(File(), R"({"version": 1, "entries": {"Cash": {"int": 1234}, "A": {"float": "nan"},
                         "B": {"float": "inf"}, "C": {"float": "-inf"}, "Name": {"string": "Ana"}}})");
  {
    PrefsStore store(log_.Sink());
    const auto result = store.Open(dir_);
    EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::File);
    EXPECT_FALSE(result.recovered) << result.message;
    // A missing checksum is accepted as it stands; it is a mismatch that counts as damage.
    EXPECT_EQ(store.GetInt("Cash"), 1234);
    EXPECT_TRUE(std::isnan(store.GetFloat("A")));
    EXPECT_EQ(store.GetFloat("B"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("C"), -std::numeric_limits<float>::infinity());
    // This change makes the store dirty, so the destructor rewrites the file and adds the
    // checksum.
    store.SetInt("Cash", 1235);
  }
  // Searching backwards from position 0 can match just at the start, so this tests for the prefix.
  EXPECT_EQ(Json::parse(ReadBytes(File()))["checksum"].get<std::string>().rfind("crc32:", 0), 0u);
  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::File);
  EXPECT_FALSE(result.recovered) << result.message;
  EXPECT_EQ(store.GetInt("Cash"), 1235);
  // SetFloat refuses NaN, but one that came from a file must survive being saved and loaded again.
  EXPECT_TRUE(std::isnan(store.GetFloat("A")));
  EXPECT_EQ(store.GetString("Name"), "Ana");
  // Both stores share the log, so this covers the load without a checksum, the save and the load
  // after it.
  EXPECT_EQ(log_.Problems(), 0);
}

TEST_F(PrefsStoreTest, AnEntryOrAStoreTooLargeToReadBackIsRefusedWhenSet) {
  PrefsStore store(log_.Sink());
  store.Open(dir_);
  ASSERT_TRUE(store.SetString("Name", "bus"));
  std::string why;
  // One byte over the limit for the text alone, before any key or JSON syntax is counted.
  EXPECT_FALSE(store.SetString("Name", std::string(PrefsStore::kMaxEntryBytes + 1, 'x'), &why));
  EXPECT_NE(why.find("longer than"), std::string::npos) << why;
  // The budget counts the bytes as saved: a control byte takes six.
  EXPECT_FALSE(store.SetString("Name", std::string(PrefsStore::kMaxEntryBytes / 6 + 1, '\x01'), &why));
  EXPECT_NE(why.find("bytes in the save"), std::string::npos) << why;
  EXPECT_FALSE(store.SetInt(std::string(PrefsStore::kMaxEntryBytes + 1, 'k'), 1, &why));
  EXPECT_EQ(store.GetString("Name"), "bus");
  EXPECT_EQ(store.Size(), 1u);

  // The largest entries allowed, until the whole store is full.
  const std::string big(PrefsStore::kMaxEntryBytes - 64, 'b');
  // Counts the entries accepted before the first refusal. The loop also ends at 100, so a store
  // without a limit would fail the check below instead of growing without end.
  int stored = 0;
  while (stored < 100 && store.SetString("big" + std::to_string(stored), big, &why)) ++stored;
  EXPECT_EQ(stored, static_cast<int>(PrefsStore::kMaxStoreBytes / PrefsStore::kMaxEntryBytes));
  EXPECT_NE(why.find("the save may take"), std::string::npos) << why;
  EXPECT_LE(store.StoreBytes(), PrefsStore::kMaxStoreBytes);
  EXPECT_TRUE(log_.HasProblem({"refused to set \"big" + std::to_string(stored) + "\""}));
  // Shrinking a value is always allowed, and makes room.
  EXPECT_TRUE(store.SetString("big0", "small"));
  // Replacing big0 with a short text frees nearly a whole entry, so the very key that was refused
  // above now fits.
  EXPECT_TRUE(store.SetString("big" + std::to_string(stored), big));
  ASSERT_TRUE(store.Save());
  EXPECT_LT(fs::file_size(File()), PrefsStore::kMaxFileBytes);

  PrefsStore again(log_.Sink());
  const auto result = again.Open(dir_);
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::File);
  EXPECT_FALSE(result.recovered) << result.message;
  // The keys are big0 up to and including big followed by stored, which is stored + 1, plus Name,
  // so stored + 2.
  EXPECT_EQ(again.Size(), static_cast<std::size_t>(stored) + 2);
  EXPECT_EQ(again.GetString("big1"), big);
  // The running count kept by the setters has to agree with the count made on loading, or a
  // reopened store would apply a different limit.
  EXPECT_EQ(again.StoreBytes(), store.StoreBytes());
}

// --- checksum -----------------------------------------------------------------

TEST_F(PrefsStoreTest, AFlippedBitNeverChangesAValueSilently) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    store.SetInt("Cash", 1000);
    // This first save becomes the backup of the second, so Cash is 1000 in the backup and 1234 in
    // the file, and the two can be told apart.
    ASSERT_TRUE(store.Save());
    store.SetInt("Cash", 1234);
    store.SetFloat("Music", 0.5f);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());
  }
  const std::string good = ReadBytes(File());
  const std::string backup = ReadBytes(Backup());
  ASSERT_NE(good.find("1234"), std::string::npos);

  // Every single-bit flip of the saved file: it reads exactly as saved (the
  // flip hit nothing that matters) or it is damaged, so the backup is loaded;
  // never anything else.
  const PrefsStore::ParsedSave saved = PrefsStore::ParseSave(good);
  ASSERT_TRUE(saved.ok) << saved.problem;
  ASSERT_EQ(saved.entries.size(), 3u);
  int asSaved = 0;
  int damagedFiles = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = good;
      // Inverts one bit and leaves the other seven alone.
      damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
      const PrefsStore::ParsedSave read = PrefsStore::ParseSave(damaged);
      if (!read.ok) {
        ++damagedFiles;
        continue;
      }
      // A file that is accepted must be accepted whole. A skipped entry would mean that a value
      // was lost although the file was not called damaged.
      ASSERT_TRUE(read.skipped.empty()) << "byte " << i << " bit " << bit;
      ASSERT_EQ(read.entries.size(), saved.entries.size()) << "byte " << i << " bit " << bit;
      for (std::size_t e = 0; e < read.entries.size(); ++e) {
        ASSERT_EQ(read.entries[e].key, saved.entries[e].key) << "byte " << i << " bit " << bit;
        // Values are compared through their text form, which covers all three types with one
        // check.
        ASSERT_EQ(PrefsStore::ValueText(read.entries[e].value), PrefsStore::ValueText(saved.entries[e].value))
            << "byte " << i << " bit " << bit;
      }
      ++asSaved;
    }
  }
  // Guards against a parser that accepts too much: more flips must be found than are harmless.
  EXPECT_GT(damagedFiles, asSaved);
  std::cout << "[ flips ] " << good.size() * 8 << " single-bit flips: " << damagedFiles
            << " found damaged (the backup loads), " << asSaved << " read as saved, 0 changed a value\n";

  // The flip from the field, on disk: 1234 became 9234.
  std::string flipped = good;
  // '1' is 0x31 and '9' is 0x39, so they differ in a single bit. The result is still valid JSON
  // with a valid integer, and nothing but the checksum reveals it.
  flipped[good.find("1234")] = '9';
  WriteBytes(File(), flipped);
  // Puts the backup in a known state, with Cash at 1000, before the store opens the folder.
  WriteBytes(Backup(), backup);
  PrefsStore store(log_.Sink());
  EXPECT_EQ(store.Open(dir_).source, PrefsStore::LoadResult::Source::Backup);
  EXPECT_EQ(store.GetInt("Cash"), 1000);
  EXPECT_EQ(ReadBytes(Damaged(1)), flipped);
  EXPECT_TRUE(log_.HasProblem({File().string(), "checksum does not match"}));
}

TEST_F(PrefsStoreTest, WithoutAGoodBackupAFileFailingItsChecksumIsUsedAsReadRatherThanLost) {
  {
    PrefsStore store(log_.Sink());
    store.Open(dir_);
    store.SetInt("Cash", 1234);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());
  }
  // One save leaves no backup, which is what this test depends on.
  ASSERT_FALSE(fs::exists(Backup()));
  std::string flipped = ReadBytes(File());
  flipped[flipped.find("1234")] = '9';
  WriteBytes(File(), flipped);

  PrefsStore store(log_.Sink());
  const auto result = store.Open(dir_);
  // The choice depends on what else is available: with a good backup the failing file is set aside
  // and the backup loaded, without one its values are used and the problem is reported.
  EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::File);
  EXPECT_TRUE(result.recovered);
  EXPECT_NE(result.message.find("used as read"), std::string::npos) << result.message;
  EXPECT_EQ(store.GetInt("Cash"), 9234);
  EXPECT_EQ(store.GetString("Name"), "Ana");
  EXPECT_EQ(ReadBytes(Damaged(1)), flipped);
  EXPECT_TRUE(log_.HasProblem({"checksum does not match"}));
  // Written again, the file reads clean.
  store.Tick(1.0);
  PrefsStore again(log_.Sink());
  EXPECT_FALSE(again.Open(dir_).recovered);
  EXPECT_EQ(again.GetInt("Cash"), 9234);
}

// --- files that are not regular files -------------------------------------

TEST_F(PrefsStoreTest, AFifoInPlaceOfTheFileOrTheBackupDoesNotHoldUpStartUp) {
  // A regression would block in open() for ever: end the run instead.
  ::alarm(60);
  fs::create_directories(dir_);
  // Opening a FIFO for reading normally waits until another process opens it for writing, and no
  // process here does.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  WriteBytes(Backup(), kGoodBackup);
  {
    PrefsStore store(log_.Sink());
    const auto result = store.Open(dir_);
    EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Backup);
    EXPECT_EQ(store.GetInt("Cash"), 123);
    EXPECT_TRUE(log_.HasProblem({File().string(), "not a regular file"}));
    struct stat st {};
    // lstat looks at the entry without opening it. Reading it with ReadBytes would block just as
    // the store must not.
    ASSERT_EQ(::lstat(Damaged(1).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
  // The store loaded from the backup and so had something to save; its destructor wrote a regular
  // file under the freed name.
  EXPECT_TRUE(fs::is_regular_file(File()));

  // Starts the second half from an empty folder, with the FIFO now in place of the backup and no
  // main file.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  ASSERT_EQ(::mkfifo(Backup().c_str(), 0600), 0);
  {
    PrefsStore store(log_.Sink());
    const auto result = store.Open(dir_);
    // Something was found but could not be used, so the source is Empty and not Fresh.
    EXPECT_EQ(result.source, PrefsStore::LoadResult::Source::Empty);
    struct stat st {};
    ASSERT_EQ(::lstat(Damaged(1, "prefs.json.bak").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
  ::alarm(0);
}

// --- a save cut short ---------------------------------------------------------

// Every entry of a file written by the child below holds one generation; the
// generation of a consistent file, or -1 when it is torn or unreadable.
int GenerationOf(const fs::path& path, int keys, std::string& why) {
  Json root;
  try {
    // A missing file reads as an empty string, which is not valid JSON, so it ends in the same -1
    // as a torn one.
    root = Json::parse(ReadBytes(path));
  } catch (const std::exception& e) {
    why = e.what();
    return -1;
  }
  const Json& entries = root["entries"];
  // Each key number has an "n" and an "s" entry, so 300 keys make 600 entries. If "entries" is
  // missing from the object, the lookup above inserts null, which is_object rejects.
  if (!entries.is_object() || static_cast<int>(entries.size()) != 2 * keys) {
    why = "wrong entry count";
    return -1;
  }
  // The first entry sets the generation that the others have to match; one that differs means the
  // file mixes two saves.
  const int gen = entries["n00000"]["int"].get<int>();
  for (int k = 0; k < keys; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "n%05d", k);
    if (entries[name]["int"].get<int>() != gen) {
      why = std::string("mixed generations at ") + name;
      return -1;
    }
    std::snprintf(name, sizeof name, "s%05d", k);
    // The padding of 200 characters makes the file large enough to be cut in the middle, and
    // comparing the whole text finds a cut or mixed value.
    if (entries[name]["string"].get<std::string>() != std::to_string(gen) + std::string(200, 'p')) {
      why = std::string("bad text at ") + name;
      return -1;
    }
  }
  return gen;
}

// Sets every entry to the given generation, in the layout GenerationOf and KeysLost expect. The
// names, the padding and the entry count must be changed in all three together.
void FillGeneration(PrefsStore& store, int keys, int gen) {
  const std::string text = std::to_string(gen) + std::string(200, 'p');
  for (int k = 0; k < keys; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "n%05d", k);
    store.SetInt(name, gen);
    std::snprintf(name, sizeof name, "s%05d", k);
    store.SetString(name, text);
  }
}

// Keys of the generation that was saved whole and is missing or older now.
int KeysLost(const PrefsStore& store, int keys, int savedGen) {
  int lost = 0;
  for (int k = 0; k < keys; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "n%05d", k);
    // Generations start at 1, so the default of -1 makes a missing key count as lost.
    lost += store.GetInt(name, -1) < savedGen;
    std::snprintf(name, sizeof name, "s%05d", k);
    // A missing text reads as empty and fails the prefix test. Generations stay at 4 or below, a
    // single digit, so one generation's number is not the start of another's.
    lost += store.GetString(name).rfind(std::to_string(savedGen), 0) != 0;
  }
  return lost;
}

// Supplies the test name for each save point. The "?" is reached only by a value outside the four
// cases.
const char* SavePointName(PrefsStore::SavePoint point) {
  switch (point) {
    case PrefsStore::SavePoint::TempHalfWritten: return "TempHalfWritten";
    case PrefsStore::SavePoint::TempWritten: return "TempWritten";
    case PrefsStore::SavePoint::BackupKept: return "BackupKept";
    case PrefsStore::SavePoint::Renamed: return "Renamed";
  }
  return "?";
}

// Each save point is a test of its own with its own folder, which is kept across the rounds of
// that test.
class PrefsStoreKillTest : public PrefsStoreTest, public ::testing::WithParamInterface<PrefsStore::SavePoint> {};

// A child process kills itself (SIGKILL, as a crash or kill -9 would) at the
// chosen point of a save; exact, whatever the speed of the machine. Round 0
// is the first save of a folder, with no file or backup yet.
TEST_P(PrefsStoreKillTest, NoSavedKeyIsLostAndTheStoreStaysReadable) {
  constexpr int kKeys = 300;
  constexpr int kRounds = 4;
  const PrefsStore::SavePoint point = GetParam();
  // Renamed is the one point at which the new file already stands under its final name, so the
  // expected generation differs there.
  const bool replaced = point == PrefsStore::SavePoint::Renamed;
  // At the start of a round, saved is the generation on disk, and the child tries to write saved +
  // 1. In round 0 that is generation 1 over nothing, in round 3 generation 4 over 3.
  for (int saved = 0; saved < kRounds; ++saved) {
    SCOPED_TRACE("round " + std::to_string(saved));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end here, by the signal or by _exit. If it returned, it would go on running
    // tests and remove the folder the parent still needs.
    if (child == 0) {
      PrefsStore store([](int, const std::string&) {});
      store.Open(dir_);
      FillGeneration(store, kKeys, saved + 1);
      // Set after the values are filled in, just before the save under test.
      store.SetSaveHook([point](PrefsStore::SavePoint reached) {
        // SIGKILL cannot be caught, so no destructor runs and the store gets no chance to finish
        // or clean up the save.
        if (reached == point) ::kill(::getpid(), SIGKILL);
      });
      store.Save();
      ::_exit(3);  // the point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A normal exit with code 3 fails here. This also requires the hook to be called at each point
    // in round 0, even at BackupKept when there is no earlier file to keep.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The disk holds the last whole save, or the one cut short once its
    // rename happened: nothing in between, nothing torn.
    const int onDisk = replaced ? saved + 1 : saved;
    std::string why;
    if (onDisk == 0) {
      EXPECT_FALSE(fs::exists(File()));
    } else {
      ASSERT_EQ(GenerationOf(File(), kKeys, why), onDisk) << why;
    }
    if (fs::exists(Backup())) {
      // A backup may be one generation behind, but it has to be whole: a torn one gives -1.
      EXPECT_GE(GenerationOf(Backup(), kKeys, why), 1) << why;
    }

    // A separate log for each round, so the count of problems belongs to this Open alone.
    LogLines quiet;
    PrefsStore store(quiet.Sink());
    const auto result = store.Open(dir_);
    // An interrupted save is not damage. The main file is whole or absent, and the leftover
    // temporary file is removed without a warning.
    EXPECT_FALSE(result.recovered) << result.message;
    EXPECT_EQ(quiet.Problems(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
    EXPECT_EQ(store.Size(), onDisk == 0 ? 0u : 2u * kKeys);
    if (onDisk > 0) {
      EXPECT_EQ(KeysLost(store, kKeys, onDisk), 0);
    }
    // The next round starts from this one saved whole.
    if (!replaced) {
      // After a kill before the rename, the parent completes generation saved + 1 itself. After
      // Renamed the child has already put it on disk, so both paths enter the next round in the
      // same state.
      FillGeneration(store, kKeys, saved + 1);
      ASSERT_TRUE(store.Save());
    }
  }
}

// Covers each point that SavePointName knows. A new save point has to be added both here and
// there.
INSTANTIATE_TEST_SUITE_P(Points, PrefsStoreKillTest,
                         ::testing::Values(PrefsStore::SavePoint::TempHalfWritten, PrefsStore::SavePoint::TempWritten,
                                           PrefsStore::SavePoint::BackupKept, PrefsStore::SavePoint::Renamed),
                         [](const ::testing::TestParamInfo<PrefsStore::SavePoint>& info) {
                           return std::string(SavePointName(info.param));
                         });

}  // namespace
}  // namespace engine
