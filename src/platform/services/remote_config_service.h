#pragma once

#include "platform/services/remote_config.h"
#include "platform/services/remote_config_source.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpGetWorker;

// What the driver makes fetches end with, whatever the source would answer.
enum class RemoteFailMode {
  None,       // fetches run normally
  Error,      // fetches fail with reason Error
  Throttled,  // fetches fail with reason Throttled
  Pending,    // fetches not yet started wait, and stay Pending, until the mode changes
  Canceled,   // fetch tasks are cancelled; the service records a failure with reason Error
};

// Our remote configuration. Values come from a file or an http(s) URL (see
// RemoteConfigSource), the activated values are kept in the data folder for
// the next run, and the driver can replace the answers or force failures.
//
// Requests run in the order they were made, on the first Pump() after the
// call; file reads happen there on the main thread, downloads on a worker
// thread whose result is delivered on the Pump() after it arrives. A fetch:
//  1. fails as the driver's fail mode says, if it says so;
//  2. succeeds from the last fetched values when the last fetch that reached the
//     source succeeded less than cacheExpirationSeconds ago;
//  3. fails with Error when offline, or with no usable source and no driver values;
//  4. fails with Throttled when kThrottleFetches fetches already reached the
//     source within the last kThrottleWindowSeconds of realtime (a sliding
//     window: a fetch at time t is counted while now - t < the window); the
//     throttling ends when the oldest of them leaves the window;
//  5. otherwise reaches the source (counted for the throttle): the driver's
//     values if set, else the file or the URL. Failures of the source itself
//     (unreadable, not JSON, HTTP errors, timeouts) end with Error.
class RemoteConfigService final : public RemoteConfig {
 public:
  static constexpr int kThrottleFetches = 5;
  static constexpr double kThrottleWindowSeconds = 3600.0;
  static constexpr double kDefaultTimeoutSeconds = 5.0;
  static constexpr std::size_t kDefaultMaxBodyBytes = 1 << 20;
  static constexpr const char* kCacheFileName = "remote_config_cache.json";

  // Loads the values activated by an earlier run from dataDir; realtime gives
  // the seconds of real time since start (the engine's clock).
  RemoteConfigService(std::filesystem::path dataDir, std::function<double()> realtime);
  ~RemoteConfigService() override;
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  void SetDefaults(Values defaults) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(RemoteFetchResult)> done) override;
  void ActivateAsync(std::function<void(bool activated)> done) override;
  RemoteValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;
  RemoteConfigInfo Info() const override;
  void Pump() override;

  // Where values come from: an http(s) URL, a file path, or "" for none. A bad
  // location is reported here (for the caller to log) and later fetches fail.
  RemoteSourceStatus SetSource(const std::string& location);
  // Offline, fetches fail with Error without reaching the source.
  void SetOnline(bool online) { online_ = online; }
  // Driver control: values answer in place of the source (nullopt: the source
  // answers again); fail decides how later fetches end. Leaving Pending lets
  // the fetches it held run under the new settings on the next Pump().
  void SetOverride(std::optional<Values> values, RemoteFailMode fail);
  // Limits of a download (one deadline for the whole request, whatever the
  // server does) and of the size of a body or file.
  void SetRequestTimeout(double seconds);
  void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
  // Blocks until no download is under way or maxSeconds of wall time passed;
  // true when none is. For tests and the driver; Pump() still delivers.
  bool WaitForDownloads(double maxSeconds);

 private:
  struct Request {
    bool activate = false;
    double cacheExpiration = 0.0;
    std::function<void(RemoteFetchResult)> fetched;
    std::function<void(bool)> activated;
  };
  struct Outcome {
    RemoteFetchStatus status = RemoteFetchStatus::Failure;
    RemoteFailureReason reason = RemoteFailureReason::Error;
    double throttledEnd = 0.0;
    bool fromSource = false;  // brings new fetched values
    Values values;
    std::string note;         // for the log
    bool noteIsWarning = false;
    bool canceled = false;
  };

  void Run(Request& request);
  void StartFetch(Request& request);
  void FinishDownload(std::uint64_t id, bool ok, const std::string& body, const std::string& error);
  void Finish(Request& request, Outcome outcome);
  void Activate(Request& request);
  bool ThrottledNow(double now, double& endTime);
  void LoadCache();
  void SaveCache();

  std::filesystem::path dataDir_;
  std::function<double()> realtime_;
  RemoteConfigSource source_;
  bool online_ = true;
  std::optional<Values> overrideValues_;
  RemoteFailMode failMode_ = RemoteFailMode::None;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;

  Values defaults_;
  Values fetched_;
  Values active_;
  bool hasFetched_ = false;     // fetched_ holds the answer of a fetch
  bool fetchedActive_ = false;  // ... and it has been activated
  bool hasSourceFetch_ = false; // a fetch reached the source and succeeded

  RemoteFetchStatus lastStatus_ = RemoteFetchStatus::Pending;
  RemoteFailureReason lastReason_ = RemoteFailureReason::None;
  double throttledEndTime_ = 0.0;
  double fetchTime_ = 0.0;
  std::deque<double> sourceFetchTimes_;  // realtime of the fetches that reached the source, oldest first
  int fetchesUnderWay_ = 0;

  std::vector<Request> requests_;              // made since the last Pump, in order
  std::vector<Request> held_;                  // fetches held by RemoteFailMode::Pending
  std::map<std::uint64_t, Request> downloads_; // by worker request id
  std::unique_ptr<HttpGetWorker> worker_;      // started on the first download
};

}  // namespace engine
