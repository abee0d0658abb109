/*
 * Claims daily and timed rewards over several simulated runs of the game and checks what is
 * claimable after each. A run is a new engine whose scene builds both reward objects on the same
 * folder, so whatever carries over between runs comes from the saved files. Time comes from a
 * shared number that tests move by hand. A test therefore calls Run first, and again whenever it
 * wants a restart, after which the reward pointers refer to the new objects.
 */
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/packages/timed_rewards/timed_reward_view.h"
#include "platform/packages/timed_rewards/timed_rewards.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double kDay = 24.0 * 60.0 * 60.0;
constexpr double kFrame = 1.0 / 60.0;

// The rewards of one run: a fresh engine whose reward objects read the shared
// data folder and the test's wall clock.
class TimedRewardsPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_rewards_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer and the final name
    // is known only afterwards. A fatal assert stops the set-up before a wrong folder is used.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The engine goes first so that no reward object is alive when its folder is removed. The
    // error code form keeps a failed removal from throwing.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A new run (the previous one ends): the rewards load what was saved.
  void Run() {
    // The old engine is destroyed before the new one is built, so two never exist at once.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    engine->scenes.RegisterScene("Rewards", [this](engine::Scene&) {
      auto* o = engine::GameObject::Create("Rewards");
      // The callbacks hold their own share of the clock and read it at each call. Moving the clock
      // in a test therefore reaches rewards that already exist.
      auto now = clock;
      daily = o->AddComponent<engine::DailyRewards>(dir, [now] { return *now; });
      daily->prizes = {{"Coins", 100}, {"Coins", 200}, {"Coins", 300}};
      timed = o->AddComponent<engine::TimedRewards>(dir, [now] { return *now; });
      timed->prizes = {{"Coins", 50}, {"Gems", 2}};
      timed->waitSeconds = 3600.0;
    });
    engine->scenes.LoadScene("Rewards");
    engine->scenes.ProcessLoads();
    engine->Step(kFrame);
    // The handlers belong to the new objects and must be added on every run, after the scene load
    // has set both pointers. The lists of claims are not cleared here and span runs.
    daily->onClaimPrize.Add([this](int index) { dailyClaims.push_back(index); });
    timed->onClaimPrize.Add([this](int index) { timedClaims.push_back(index); });
  }

  // Taking the lines empties the log, even when the first match ends the search. Two expected
  // errors can't be looked up with two calls in a row.
  bool LoggedError(const std::string& part) {
    for (const engine::LogLine& line : engine->log.TakeLines())
      if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  // Starts a quarter of the way into a day, so that half a day later is still the same day and 0.6
  // more is the next.
  std::shared_ptr<double> clock = std::make_shared<double>(19000.25 * kDay);
  std::unique_ptr<engine::Engine> engine;
  engine::DailyRewards* daily = nullptr;
  engine::TimedRewards* timed = nullptr;
  std::vector<int> dailyClaims;
  std::vector<int> timedClaims;
};

TEST_F(TimedRewardsPackageTest, DailyStreakFollowsTheDaysOfTheClaims) {
  struct Step {
    double daysLater;  // from the previous step
    bool newRun;
    int expectedPrize;  // -1: nothing claimable
  };
  // The clock passes days 19000.25, 19000.75, 19001.35, 19002.35, 19003.35, 19005.35 and 19002.35.
  // What counts is the whole day number: step three is a streak although only 1.1 days have passed
  // since the claim, and day 19004 is the one missed.
  const Step steps[] = {
      {0.0, false, 0},   // first claim ever
      {0.5, false, -1},  // same day
      {0.6, true, 1},    // the next day, after a restart
      {1.0, false, 2},   // the day after
      {1.0, false, 0},   // past the last prize: wraps
      {2.0, true, 0},    // a day missed: starts over
      {-3.0, true, 0},   // the clock set back before the last claim: starts over
  };
  Run();
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(n++));
    *clock += s.daysLater * kDay;
    if (s.newRun) Run();
    dailyClaims.clear();
    EXPECT_EQ(daily->AvailableRewardCount(), s.expectedPrize >= 0 ? 1 : 0);
    EXPECT_EQ(daily->Claim(), s.expectedPrize >= 0);
    EXPECT_EQ(dailyClaims, s.expectedPrize >= 0 ? std::vector<int>{s.expectedPrize} : std::vector<int>{});
    // Whether or not this step claimed something, nothing may be left for the same day.
    EXPECT_EQ(daily->AvailableRewardCount(), 0);
  }
}

TEST_F(TimedRewardsPackageTest, TimedRewardWaitsItsCountdownAcrossRuns) {
  Run();
  EXPECT_TRUE(timed->IsReady()) << "ready on a fresh install";
  ASSERT_TRUE(timed->Claim());
  ASSERT_EQ(timedClaims.size(), 1u);
  ASSERT_NE(timed->GetPrize(timedClaims[0]), nullptr);
  EXPECT_FALSE(timed->Claim());
  *clock += 1800.0;
  Run();
  // Half of the 3600 s wait passed before the restart. The remaining 1800 s show that the claim
  // time was saved and that time between runs counts.
  EXPECT_DOUBLE_EQ(timed->SecondsUntilReady(), 1800.0);
  EXPECT_EQ(engine::TimedRewardView::FormatCountdown(timed->SecondsUntilReady()), "0:30:00");
  *clock += 1800.0;
  // Claimable exactly when the wait is over, at 3600 s, and without another restart.
  EXPECT_TRUE(timed->Claim());
  EXPECT_EQ(timed->GetPrize(7), nullptr);
  EXPECT_TRUE(LoggedError("no prize 7"));
}

TEST_F(TimedRewardsPackageTest, DamagedFilesAreKeptAsideAndTheRewardsStartOver) {
  Run();
  ASSERT_TRUE(daily->Claim());
  ASSERT_TRUE(timed->Claim());
  // Each stream is a temporary that closes at the end of its statement, so the torn text is on
  // disk before the next run loads it.
  for (const char* name : {engine::DailyRewards::kFileName, engine::TimedRewards::kFileName})
    std::ofstream(dir / name) << "{ torn";
  Run();
  EXPECT_TRUE(LoggedError("damaged"));
  // The clock hasn't moved since the claim, so a reward can be available only because the old
  // record was dropped.
  EXPECT_EQ(daily->AvailableRewardCount(), 1);
  EXPECT_TRUE(timed->IsReady());
  EXPECT_TRUE(std::filesystem::exists(dir / (std::string(engine::DailyRewards::kFileName) + ".damaged")));
}

TEST_F(TimedRewardsPackageTest, ClockSetBackNeverHoldsTheTimedRewardLongerThanOneWait) {
  Run();
  ASSERT_TRUE(timed->Claim());
  *clock -= 10.0 * kDay;
  Run();
  // Counting from the saved claim would give ten days plus an hour. The wait is limited to its
  // full length of 3600 s instead.
  EXPECT_LE(timed->SecondsUntilReady(), timed->waitSeconds);
}

}  // namespace
