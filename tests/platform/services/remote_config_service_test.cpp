/*
 * Checks how the remote settings service fetches, activates, caches and throttles values, using
 * local files or driver overrides in place of a server. A fetch only stores values; a later
 * activation makes them answer ahead of the defaults and keeps them on disk for the next service
 * on the same directory. Both requests are queued and complete inside Pump, so the helpers pair
 * each request with one Pump. Time comes from the fixture's clock, which tests move by assigning
 * now, so expiry and throttling need no waiting.
 */
#include "platform/services/remote_config_service.h"

#include "service_data_dir_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Values = RemoteConfig::Values;

class RemoteConfigServiceTest : public ServiceDataDirTest {
 protected:
  // Services made in one test share the data directory, so a later one starts from what an earlier
  // one activated. The clock follows now even when it is changed after construction.
  std::unique_ptr<RemoteConfigService> Make() {
    return std::make_unique<RemoteConfigService>(dir / "data", Clock());
  }

  // The file name is fixed, so a test can rewrite or remove the file under a service that already
  // points at it.
  std::string ValuesFile(const std::string& json) {
    const auto path = dir / "values.json";
    WriteText(path, json);
    return path.string();
  }

  // One Pump is enough for files and overrides. The result stays empty if the callback did not
  // run, which ExpectResult reports. The default expiry of 0 makes the fetch ask the source again.
  static std::optional<RemoteFetchResult> Fetch(RemoteConfigService& config, double cacheExpiration = 0.0) {
    std::optional<RemoteFetchResult> result;
    config.FetchAsync(cacheExpiration, [&](RemoteFetchResult r) { result = r; });
    config.Pump();
    return result;
  }

  // The inner bool tells whether new values took effect; an empty optional means the callback
  // never ran.
  static std::optional<bool> Activate(RemoteConfigService& config) {
    std::optional<bool> result;
    config.ActivateAsync([&](bool activated) { result = activated; });
    config.Pump();
    return result;
  }

  static void ExpectResult(const std::optional<RemoteFetchResult>& result, RemoteFetchStatus status,
                           RemoteFailureReason reason) {
    // Stops this helper before an empty optional is dereferenced, but the calling test goes on.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, status);
    EXPECT_EQ(result->failureReason, reason);
  }

  static void ExpectValue(const RemoteConfigService& config, const std::string& key, const std::string& value,
                          RemoteValueSource source) {
    // The source is checked along with the text because a default and a remote value can read the
    // same.
    const RemoteValue got = config.GetValue(key);
    EXPECT_EQ(got.value, value) << key;
    EXPECT_EQ(got.source, source) << key;
  }
};

TEST_F(RemoteConfigServiceTest, WithoutSourceFetchFailsAndDefaultsAnswer) {
  auto config = Make();
  config->SetDefaults({{"FeatureSwitch", "True"}});
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Pending);

  ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Error);
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Failure);
  EXPECT_EQ(config->Info().lastFailureReason, RemoteFailureReason::Error);
  ExpectValue(*config, "FeatureSwitch", "True", RemoteValueSource::Default);
  // Keys are case-sensitive, so the lower-case spelling matches no default and gives an empty
  // value with the Static source.
  ExpectValue(*config, "featureswitch", "", RemoteValueSource::Static);
  EXPECT_EQ(Activate(*config), false);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  // The comparison is exact: the owner has full access, and a directory open to group or others
  // would fail.
  EXPECT_EQ(std::filesystem::status(dir / "data").permissions(), std::filesystem::perms::owner_all);
}

TEST_F(RemoteConfigServiceTest, FetchedFileValuesAnswerOnceActivated) {
  auto config = Make();
  config->SetDefaults({{"a", "default"}, {"c", "only default"}});
  ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":"remote","b":true,"n":2.5})")).ok);
  now = 12.0;

  ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
  // The fetch succeeded, but its values must not show before activation.
  ExpectValue(*config, "a", "default", RemoteValueSource::Default);
  EXPECT_EQ(config->Info().fetchTime, 12.0);

  EXPECT_EQ(Activate(*config), true);
  ExpectValue(*config, "a", "remote", RemoteValueSource::Remote);
  // A JSON true becomes the text "true" and 2.5 becomes "2.5"; the values are handed out as
  // strings.
  ExpectValue(*config, "b", "true", RemoteValueSource::Remote);
  ExpectValue(*config, "n", "2.5", RemoteValueSource::Remote);
  ExpectValue(*config, "c", "only default", RemoteValueSource::Default);
  // The keys are the sorted union of both sets: "c" exists only as a default, "b" and "n" only
  // remotely.
  EXPECT_EQ(config->Keys(), (std::vector<std::string>{"a", "b", "c", "n"}));
  // The same fetched values cannot be activated twice; without a newer fetch the answer is false.
  EXPECT_EQ(Activate(*config), false);
}

TEST_F(RemoteConfigServiceTest, CompletionsComeOnlyFromPump) {
  auto config = Make();
  config->SetOverride(Values{{"a", "1"}}, RemoteFailMode::None);
  std::vector<std::string> order;
  config->FetchAsync(0.0, [&](RemoteFetchResult) {
    order.push_back("fetch");
    // Queued from inside a callback, this activation waits for the next Pump, so one Pump does not
    // keep running work that its own callbacks add.
    config->ActivateAsync([&](bool) { order.push_back("activate"); });
  });
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Pending);
  EXPECT_TRUE(order.empty());

  config->Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"fetch"}));
  config->Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"fetch", "activate"}));
}

TEST_F(RemoteConfigServiceTest, FetchEndingWhileAnotherIsUnderWayReportsPending) {
  auto config = Make();
  config->SetOverride(Values{}, RemoteFailMode::None);
  std::optional<RemoteFetchStatus> seen;
  // The second fetch is still outstanding when the first one's callback runs, so the overall
  // status reads Pending although this fetch has ended. After the Pump both are done and it reads
  // Success.
  config->FetchAsync(0.0, [&](RemoteFetchResult) { seen = config->Info().lastFetchStatus; });
  config->FetchAsync(0.0, [](RemoteFetchResult) {});
  config->Pump();
  EXPECT_EQ(seen, RemoteFetchStatus::Pending);
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Success);
}

TEST_F(RemoteConfigServiceTest, BadFileFailsWithErrorAndKeepsTheActiveValues) {
  struct Case {
    std::string body;
    std::string logged;
  };
  const Case cases[] = {
      {"not json at all", "not JSON"},
      {R"(["a","b"])", "not a JSON object"},
      {R"({"a":")" + std::string(200, 'x') + R"("})", "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    auto config = Make();
    // The good body is 12 bytes and fits. The one with 200 letters comes to 208 bytes and is
    // refused for its size.
    config->SetMaxBodyBytes(100);
    ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":"good"})")).ok);
    Fetch(*config);
    Activate(*config);

    // The source is not set again: each fetch reads the file anew, so the changed content is what
    // the next one meets.
    WriteText(dir / "values.json", c.body);
    ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Error);
    EXPECT_TRUE(Logged(LogLevel::Warning, c.logged));
    EXPECT_EQ(Activate(*config), false);
    ExpectValue(*config, "a", "good", RemoteValueSource::Remote);
  }
}

TEST_F(RemoteConfigServiceTest, MissingFileIsReportedAtSetSourceAndFetchesFail) {
  auto config = Make();
  const std::string path = (dir / "absent.json").string();
  // The missing file is reported at once, but the source stays set: the later fetch logs a warning
  // naming the same path.
  const RemoteSourceStatus status = config->SetSource(path);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.error.find(path), std::string::npos);

  ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Error);
  EXPECT_TRUE(Logged(LogLevel::Warning, path));
}

TEST_F(RemoteConfigServiceTest, SkippedValuesAreLogged) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":null,"b":[1],"c":"ok"})")).ok);
  // One usable value is enough for Success; the null and the array are left out, each with a
  // warning naming its key.
  ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
  Activate(*config);
  EXPECT_TRUE(Logged(LogLevel::Warning, "key 'a'"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "key 'b'"));
  EXPECT_EQ(config->Keys(), (std::vector<std::string>{"c"}));
}

TEST_F(RemoteConfigServiceTest, OfflineFetchesFailWithoutCountingForTheThrottle) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":"1"})")).ok);
  config->SetOnline(false);
  // Two more failures than the throttle allows. Had they counted, the fetch made once back online
  // would end as Throttled.
  for (int i = 0; i < RemoteConfigService::kThrottleFetches + 2; ++i)
    ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Error);
  config->SetOnline(true);
  ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
}

TEST_F(RemoteConfigServiceTest, FetchWithinTheCacheExpiryUsesTheFetchedValues) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":"first"})")).ok);
  ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
  // With the file gone, a success can come only from the values already fetched.
  std::filesystem::remove(dir / "values.json");

  now = 50.0;
  ExpectResult(Fetch(*config, 100.0), RemoteFetchStatus::Success, RemoteFailureReason::None);
  // Answering from the stored values does not renew their age. It still runs from time 0, so at
  // 100 the expiry of 100 is reached and the source is asked.
  EXPECT_EQ(config->Info().fetchTime, 0.0);
  EXPECT_EQ(Activate(*config), true);
  ExpectValue(*config, "a", "first", RemoteValueSource::Remote);

  // Past the expiry the source is asked again; its file is gone.
  now = 100.0;
  ExpectResult(Fetch(*config, 100.0), RemoteFetchStatus::Failure, RemoteFailureReason::Error);
}

TEST_F(RemoteConfigServiceTest, ThrottlesFetchesBeyondFivePerHour) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":"1"})")).ok);
  for (int i = 0; i < 5; ++i) {
    // The five fetches land at 0, 10, 20, 30 and 40, which fills the hour's allowance.
    now = 10.0 * i;
    ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
  }
  now = 100.0;
  ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Throttled);
  EXPECT_EQ(config->Info().lastFailureReason, RemoteFailureReason::Throttled);
  // The earliest counted fetch was at 0, so a place frees up at 0 + 3600.
  EXPECT_EQ(config->Info().throttledEndTime, 3600.0);

  // A fetch the cache answers does not reach the source, so it is not throttled.
  ExpectResult(Fetch(*config, 1000.0), RemoteFetchStatus::Success, RemoteFailureReason::None);

  now = 3599.5;
  ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Throttled);
  now = 3600.0;
  // The fetch at 0 has left the window, so this one takes its place. The refused attempts at 100
  // and 3599.5 did not count, or it would be throttled too.
  ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
  now = 3601.0;
  ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, RemoteFailureReason::Throttled);
  // The window now holds 10, 20, 30, 40 and 3600; the oldest leaves at 10 + 3600 = 3610.
  EXPECT_EQ(config->Info().throttledEndTime, 3610.0);
}

TEST_F(RemoteConfigServiceTest, ActivatedValuesAreKeptForTheNextRun) {
  {
    auto first = Make();
    first->SetOverride(Values{{"Greeting", "False"}, {"WaitSeconds", "30"}}, RemoteFailMode::None);
    Fetch(*first);
    Activate(*first);
  }
  auto second = Make();
  second->SetDefaults({{"Greeting", "True"}});
  // No fetch was made in this run, so the value comes from the cache file and still wins over the
  // default.
  ExpectValue(*second, "Greeting", "False", RemoteValueSource::Remote);
  ExpectValue(*second, "WaitSeconds", "30", RemoteValueSource::Remote);
  EXPECT_EQ(second->Keys(), (std::vector<std::string>{"Greeting", "WaitSeconds"}));
  // Values loaded from the cache are already active, so there is nothing new to activate.
  EXPECT_EQ(Activate(*second), false);
  // A temporary file left behind would mean that saving the cache did not finish.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "remote_config_cache.json.tmp"));
}

TEST_F(RemoteConfigServiceTest, DamagedCacheIsIgnored) {
  const std::string bodies[] = {"garbage", "[1,2]", "", R"({"a":)", "\"\xff\""};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    std::filesystem::create_directories(dir / "data");
    // Must be written before Make, because the cache is read while the service is constructed. It
    // also replaces the good cache saved by the previous round.
    WriteText(dir / "data" / RemoteConfigService::kCacheFileName, body);
    // Drops the earlier lines so that a warning from the previous round cannot satisfy the check
    // below.
    lines.clear();
    auto config = Make();
    EXPECT_TRUE(Logged(LogLevel::Warning, "cached values"));
    EXPECT_TRUE(config->Keys().empty());

    config->SetOverride(Values{{"a", "fresh"}}, RemoteFailMode::None);
    Fetch(*config);
    // A damaged cache must not block later work: a fresh fetch still activates normally.
    EXPECT_EQ(Activate(*config), true);
    ExpectValue(*config, "a", "fresh", RemoteValueSource::Remote);
  }
}

TEST_F(RemoteConfigServiceTest, DriverValuesReplaceWhatTheSourceAnswers) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(ValuesFile(R"({"a":"file"})")).ok);
  config->SetOverride(Values{{"a", "driver"}}, RemoteFailMode::None);
  Fetch(*config);
  Activate(*config);
  ExpectValue(*config, "a", "driver", RemoteValueSource::Remote);

  // Passing nullopt removes the driver's values, and the file set earlier answers again without
  // another SetSource.
  config->SetOverride(std::nullopt, RemoteFailMode::None);
  Fetch(*config);
  Activate(*config);
  ExpectValue(*config, "a", "file", RemoteValueSource::Remote);
}

TEST_F(RemoteConfigServiceTest, DriverFailModesFailTheNextFetches) {
  struct Case {
    RemoteFailMode mode;
    RemoteFailureReason reason;
  };
  for (const Case c : {Case{RemoteFailMode::Error, RemoteFailureReason::Error},
                       Case{RemoteFailMode::Throttled, RemoteFailureReason::Throttled}}) {
    auto config = Make();
    config->SetOverride(Values{{"a", "1"}}, c.mode);
    now = 20.0;
    // Two fetches show that the mode lasts until it is changed instead of failing just one. It
    // also wins over the values given with it.
    for (int i = 0; i < 2; ++i) ExpectResult(Fetch(*config), RemoteFetchStatus::Failure, c.reason);
    // A simulated throttle ends an hour after now, 20 + 3600 = 3620; a plain error leaves the time
    // at 0.
    EXPECT_EQ(config->Info().throttledEndTime, c.mode == RemoteFailMode::Throttled ? 3620.0 : 0.0);
    EXPECT_EQ(Activate(*config), false);

    config->SetOverride(Values{{"a", "1"}}, RemoteFailMode::None);
    // The clock still reads 20, long before 3620, so clearing the mode lifts the simulated
    // throttle at once.
    ExpectResult(Fetch(*config), RemoteFetchStatus::Success, RemoteFailureReason::None);
  }
}

TEST_F(RemoteConfigServiceTest, PendingModeHoldsFetchesUntilItChanges) {
  auto config = Make();
  std::optional<RemoteFetchResult> result;
  config->FetchAsync(0.0, [&](RemoteFetchResult r) { result = r; });
  // Set after the fetch was queued and still holds it, so the mode is applied when Pump handles
  // the request, not when FetchAsync is called.
  config->SetOverride(Values{{"a", "late"}}, RemoteFailMode::Pending);
  for (int i = 0; i < 5; ++i) config->Pump();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Pending);

  config->SetOverride(Values{{"a", "late"}}, RemoteFailMode::None);
  // The held request itself completes here, with the values now in force; no second FetchAsync is
  // needed.
  config->Pump();
  ExpectResult(result, RemoteFetchStatus::Success, RemoteFailureReason::None);
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Success);
  EXPECT_EQ(Activate(*config), true);
  ExpectValue(*config, "a", "late", RemoteValueSource::Remote);
}

TEST_F(RemoteConfigServiceTest, ThrowingCallbackIsContained) {
  auto config = Make();
  bool laterRan = false;
  config->FetchAsync(0.0, [](RemoteFetchResult) { throw std::runtime_error("boom"); });
  config->ActivateAsync([&](bool) { laterRan = true; });
  EXPECT_NO_THROW(config->Pump());
  // The activation was queued behind the throwing callback, so its running shows that one
  // exception does not cost the rest of the same Pump.
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace engine
