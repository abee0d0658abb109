/*
 * Checks where the game keeps its files and with which permissions. One test lets ResolveDataDirs
 * create folders and reads their modes back from disk; the other points the XDG variables into a
 * temporary folder and compares the paths from DataDirPaths.
 */
#include "app/data_dirs.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace app {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& dir) {
  struct stat st {};
  ::stat(dir.c_str(), &st);
  // Drops the file type bits, so a folder whose raw mode is 040755 compares equal to 0755.
  return st.st_mode & 07777;
}

TEST(DataDirsTest, AnExistingFolderKeepsItsModeAndNewOnesArePrivate) {
  const test_support::ScopedTempDir temp("datadir");
  const fs::path mine = temp.path() / "mine";
  // The umask affects the mode of a folder made this way, so 0755 is set explicitly before the
  // call under test.
  fs::create_directories(mine);
  ::chmod(mine.c_str(), 0755);
  const DataDirs dirs = ResolveDataDirs(mine.string());
  ASSERT_TRUE(dirs.error.empty()) << dirs.error;
  EXPECT_EQ(ModeOf(mine), 0755u) << "--data-dir on the player's own folder leaves it as it was";
  for (const fs::path& made : {dirs.cache, dirs.config, dirs.state}) {
    EXPECT_EQ(made.parent_path(), mine);
    EXPECT_EQ(ModeOf(made), 0700u) << made;
  }

  const fs::path fresh = temp.path() / "fresh";
  ASSERT_TRUE(ResolveDataDirs(fresh.string()).error.empty());
  EXPECT_EQ(ModeOf(fresh), 0700u);
}

TEST(DataDirsTest, XdgHomesWithoutTheOption) {
  const test_support::ScopedTempDir temp("xdg");
  struct Variable {
    const char* name;
    std::string saved;
    bool had;
  };
  Variable vars[] = {{"XDG_DATA_HOME", "", false}, {"XDG_CACHE_HOME", "", false}, {"XDG_CONFIG_HOME", "", false},
                     {"XDG_STATE_HOME", "", false}};
  for (Variable& v : vars) {
    // The value is copied before setenv changes the environment, and had tells a variable set to
    // an empty string from one that was not set.
    if (const char* old = std::getenv(v.name)) v.saved = old, v.had = true;
    ::setenv(v.name, (temp.path() / v.name).c_str(), 1);
  }
  const DataDirs dirs = DataDirPaths("");
  EXPECT_EQ(dirs.data, temp.path() / "XDG_DATA_HOME/busgame");
  EXPECT_EQ(dirs.cache, temp.path() / "XDG_CACHE_HOME/busgame");
  EXPECT_EQ(dirs.config, temp.path() / "XDG_CONFIG_HOME/busgame");
  EXPECT_EQ(dirs.state, temp.path() / "XDG_STATE_HOME/busgame");
  ::setenv("XDG_CONFIG_HOME", "relative/path", 1);
  EXPECT_NE(DataDirPaths("").config, fs::path("relative/path/busgame")) << "a relative XDG home is ignored";
  // The environment belongs to the whole process, so later tests would see the temporary paths
  // without this. The checks above are EXPECTs, which do not return early, so a failed one still
  // reaches the restore.
  for (Variable& v : vars) v.had ? ::setenv(v.name, v.saved.c_str(), 1) : ::unsetenv(v.name);
}

}  // namespace
}  // namespace app
