/*
 * Pins the order in which FindAssetDir looks for the data folder: the command-line option, the
 * variable's value, the install layout beside the executable, then the build tree. Each test
 * passes these four candidates in over the same temporary layout and reads back the folder found,
 * the folders tried or the message for the player.
 */
#include "app/asset_lookup.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

class AssetLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.ok());
    for (const char* dir : {"prefix/share/busgame", "build-tree", "mine"}) MakeAssets(temp.path() / dir);
    // Stands for the executable's folder and holds no assets itself; the lookup has to step from
    // prefix/bin to prefix/share/busgame.
    fs::create_directories(temp.path() / "prefix/bin");
    fs::create_directories(temp.path() / "empty");
  }
  static void MakeAssets(const fs::path& dir) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/scene_flow.json") << "{}";
  }
  fs::path At(const char* relative) const { return temp.path() / relative; }
  test_support::ScopedTempDir temp{"assets"};
};

TEST_F(AssetLookupTest, BesideTheExecutableFirstThenTheBuildTree) {
  AssetLookup found = FindAssetDir("", "", At("prefix/bin"), At("build-tree"));
  EXPECT_EQ(found.found, At("prefix/share/busgame"));

  // From "empty" the install path works out as share/busgame directly under the temporary folder,
  // which SetUp never makes, so the search moves on and records both attempts.
  found = FindAssetDir("", "", At("empty"), At("build-tree"));
  EXPECT_EQ(found.found, At("build-tree"));
  ASSERT_EQ(found.tried.size(), 2u);
  EXPECT_EQ(found.tried[0], At("share/busgame")) << "<exe>/../share/busgame";
}

TEST_F(AssetLookupTest, TheOptionThenTheVariableOverrideAndAreNotReplacedWhenWrong) {
  EXPECT_EQ(FindAssetDir(At("mine").string(), At("build-tree").string(), At("prefix/bin"), At("build-tree")).found,
            At("mine"));
  EXPECT_EQ(FindAssetDir("", At("mine").string(), At("prefix/bin"), At("build-tree")).found, At("mine"));

  // The executable's folder and the build tree would both succeed here, so a single entry in tried
  // proves that a wrong option ends the search.
  const AssetLookup wrong = FindAssetDir(At("empty").string(), "", At("prefix/bin"), At("build-tree"));
  EXPECT_TRUE(wrong.found.empty()) << "a folder named by the player is the only one tried";
  EXPECT_EQ(wrong.tried, std::vector<fs::path>{At("empty")});
}

TEST_F(AssetLookupTest, NothingFoundIsOneMessageNamingWhereItLooked) {
  const AssetLookup none = FindAssetDir("", "", At("empty/bin"), At("empty"));
  EXPECT_TRUE(none.found.empty());
  const std::string message = none.Message();
  EXPECT_NE(message.find("data folder is missing"), std::string::npos) << message;
  EXPECT_NE(message.find(At("empty").string()), std::string::npos) << message;
  EXPECT_NE(message.find("--assets DIR"), std::string::npos) << message;
}

}  // namespace
}  // namespace app
