/*
 * Runs RemoteConfigService against a real HTTP server in the same process, covering good answers,
 * bad ones, a timeout and destruction during a download. SetUp registers fixed answers by path and
 * runs the server on its own thread; tests point the service at one of them and drive it with
 * Pump. Fetch shows the usual order: request, pump, wait for the download, then pump again to
 * receive the result.
 */
#include "platform/services/remote_config_service.h"

#include "platform/services/http_library.h"
#include "service_data_dir_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

// A local HTTP server on an ephemeral port. /slow holds its answer until the
// test releases it, so a client timeout can be shown without sleeping.
class RemoteConfigHttpTest : public ServiceDataDirTest {
 protected:
  void SetUp() override {
    ServiceDataDirTest::SetUp();
    Answer("/ok", 200, R"({"a":"remote","n":3,"f":0.25,"b":false})");
    Answer("/text", 200, "<html>no values here</html>");
    Answer("/array", 200, R"(["a","b"])");
    // 2 << 20 is 2097152 characters, twice the 1048576 bytes named in the expected warning.
    Answer("/huge", 200, R"({"a":")" + std::string(2 << 20, 'x') + R"("})");
    Answer("/fail", 500, R"({"a":"error page"})");
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock<std::mutex> lock(mutex);
      entered = true;
      changed.notify_all();
      // Waiting gives up the mutex, so Release can take it. The 30 s limit lets the handler finish
      // even if no release comes.
      changed.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
      response.set_content(R"({"a":"late"})", "application/json");
    });
    // The system picks a free port, so parallel runs do not collide. SetUp then waits until the
    // server runs, so no request or stop comes too early.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  void TearDown() override {
    // Must come first: a /slow handler still waiting would hold up the server's shutdown.
    Release();
    server.stop();
    listener.join();
    ServiceDataDirTest::TearDown();
  }

  void Answer(const std::string& path, int status, std::string body) {
    server.Get(path, [status, body](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    });
  }

  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }

  void WaitUntilSlowAnswerStarted() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(30), [this] { return entered; });
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  std::unique_ptr<RemoteConfigService> Make() {
    return std::make_unique<RemoteConfigService>(dir / "data", Clock());
  }

  static std::optional<RemoteFetchResult> Fetch(RemoteConfigService& config) {
    std::optional<RemoteFetchResult> result;
    // The callback writes to a local variable, so it has to run by the second Pump, before this
    // function returns.
    config.FetchAsync(0.0, [&](RemoteFetchResult r) { result = r; });
    config.Pump();
    EXPECT_TRUE(config.WaitForDownloads(60.0));
    config.Pump();
    return result;
  }

  httplib::Server server;
  std::thread listener;
  int port = 0;
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
};

TEST_F(RemoteConfigHttpTest, ServerValuesArriveOnAPumpAfterTheDownload) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(Url("/ok")).ok);
  std::optional<RemoteFetchResult> result;
  config->FetchAsync(0.0, [&](RemoteFetchResult r) { result = r; });
  config->Pump();
  ASSERT_TRUE(config->WaitForDownloads(60.0));
  // The download is finished, but its result is held back until the next Pump, so callbacks run
  // only where the caller expects them.
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(config->Info().lastFetchStatus, RemoteFetchStatus::Pending);

  // Moving the clock between download and pump shows that fetchTime is the time of delivery.
  now = 3.0;
  config->Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, RemoteFetchStatus::Success);
  EXPECT_EQ(config->Info().fetchTime, 3.0);

  config->ActivateAsync([](bool) {});
  config->Pump();
  EXPECT_EQ(config->GetValue("a").value, "remote");
  EXPECT_EQ(config->GetValue("a").source, RemoteValueSource::Remote);
  // Numbers and booleans from the JSON are handed out as text.
  EXPECT_EQ(config->GetValue("n").value, "3");
  EXPECT_EQ(config->GetValue("f").value, "0.25");
  EXPECT_EQ(config->GetValue("b").value, "false");
}

TEST_F(RemoteConfigHttpTest, BadAnswersFailWithErrorAndAClearLogLine) {
  struct Case {
    std::string location;
    std::string logged;
  };
  const Case cases[] = {
      {Url("/text"), "not JSON"},
      {Url("/array"), "not a JSON object"},
      {Url("/huge"), "larger than 1048576 bytes"},
      {Url("/fail"), "HTTP 500"},
      {Url("/absent"), "HTTP 404"},
      {"https://127.0.0.1:" + std::to_string(port) + "/ok", "request failed"},
  };
  // Each case gets a new service, so no state carries over. The last one speaks https to the plain
  // HTTP port and gets no usable answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    auto config = Make();
    ASSERT_TRUE(config->SetSource(c.location).ok);
    const auto result = Fetch(*config);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, RemoteFetchStatus::Failure);
    EXPECT_EQ(result->failureReason, RemoteFailureReason::Error);
    EXPECT_TRUE(Logged(LogLevel::Warning, c.logged));
    EXPECT_EQ(config->GetValue("a").source, RemoteValueSource::Static);
  }
}

TEST_F(RemoteConfigHttpTest, SlowServerFailsAfterTheTimeout) {
  auto config = Make();
  ASSERT_TRUE(config->SetSource(Url("/slow")).ok);
  // Far below the 30 s that /slow may hold its answer, so the client gives up first.
  config->SetRequestTimeout(0.2);
  const auto result = Fetch(*config);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, RemoteFetchStatus::Failure);
  EXPECT_EQ(result->failureReason, RemoteFailureReason::Error);
  EXPECT_TRUE(Logged(LogLevel::Warning, "request failed"));
}

TEST_F(RemoteConfigHttpTest, DestroyingTheServiceMidDownloadIsSafe) {
  bool called = false;
  {
    auto config = Make();
    ASSERT_TRUE(config->SetSource(Url("/slow")).ok);
    config->FetchAsync(0.0, [&](RemoteFetchResult) { called = true; });
    config->Pump();
    // Ensures the request has reached the server, so the service is destroyed with a download
    // truly under way. The flag lives outside the scope, so a late callback would still show.
    WaitUntilSlowAnswerStarted();
  }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
