/*
 * Feeds parsed JSON to ReadSceneFlowSettings, first with good values and then one bad document at
 * a time, and checks the settings returned and the errors logged.
 */
#include "scenes/scene_flow_registry.h"

#include "platform/core/engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

TEST(SceneFlowSettings, GoodValuesAreReadAndBadOnesKeepTheirDefaultsWithAnError) {
  engine::Engine e;
  e.log.echo = false;
  const scenes::SceneFlowSettings defaults;

  const scenes::SceneFlowSettings good = scenes::ReadSceneFlowSettings(json::parse(
      R"({"splash":{"title":"City Bus","loadingText":"Wait"},"loadingScreen":{"text":"Please wait","speed":2.5}})"));
  EXPECT_EQ(good.splashTitle, "City Bus");
  EXPECT_EQ(good.splashLoadingText, "Wait");
  EXPECT_EQ(good.loadingText, "Please wait");
  EXPECT_EQ(good.loadingSpeed, 2.5f);
  // TakeLines also empties the log, so the count for each bad document starts from zero.
  EXPECT_TRUE(e.log.TakeLines().empty());

  // Each text has a single fault: a wrong type at some level, a line break in the title, or a
  // speed that is zero, negative, not a number or far too large.
  const char* bad[] = {
      R"([1,2])",
      R"({"splash":"Bus"})",
      R"({"splash":{"title":7}})",
      R"({"splash":{"title":"two\nlines"}})",
      R"({"loadingScreen":{"speed":0}})",
      R"({"loadingScreen":{"speed":-1}})",
      R"({"loadingScreen":{"speed":"fast"}})",
      R"({"loadingScreen":{"speed":1e9}})",
  };
  for (const char* text : bad) {
    const scenes::SceneFlowSettings s = scenes::ReadSceneFlowSettings(json::parse(text));
    EXPECT_EQ(s.splashTitle, defaults.splashTitle) << text;
    EXPECT_EQ(s.loadingSpeed, defaults.loadingSpeed) << text;
    const auto lines = e.log.TakeLines();
    // Stops here on a wrong count, since the next checks read lines[0].
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find("data/scene_flow.json"), std::string::npos) << lines[0].text;
  }
}

}  // namespace
