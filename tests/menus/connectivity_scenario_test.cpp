// The connectivity freeze driven through the headless game: a disconnect
// during an interstitial's countdown keeps the game frozen after the
// countdown has ended, until the network is back.

#include "../support/headless_game_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The answers to the script's `time` commands, in order.
std::vector<nlohmann::json> TimeAnswers(const std::string& out) {
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    if (answer.is_object() && answer.contains("timeScale")) answers.push_back(answer);
  }
  return answers;
}

TEST(ConnectivityScenario, ACountdownEndingOfflineDoesNotStartTheGameBehindThePanel) {
  std::string out;
  ASSERT_EQ(test_run::RunScenario("offline_during_countdown.jsonl", out), 0) << out;
  const std::vector<nlohmann::json> times = TimeAnswers(out);
  ASSERT_EQ(times.size(), 2u) << out;
  EXPECT_EQ(times[0]["timeScale"].get<double>(), 0.0) << "frozen after the countdown's end";
  EXPECT_EQ(times[1]["timeScale"].get<double>(), 0.0);
  EXPECT_EQ(times[1]["time"].get<double>(), times[0]["time"].get<double>()) << "no game time passes offline";
}

}  // namespace
