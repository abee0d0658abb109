/*
 * Answers configuration values by key from the activated table first and the registered defaults
 * second, and refreshes the first from a file, a download or values set by the driver. FetchAsync
 * and ActivateAsync only queue a request; Pump() runs it, so callbacks come only while Pump() is
 * called. New values travel from a fetch into fetched_, by an activation into active_ and the
 * cache file, and from there into active_ of the next run. Every fetch that ends does so through
 * Finish(), which records the outcome before calling back.
 */
#include "platform/services/remote_config_service.h"

#include "platform/core/log.h"
#include "platform/services/guarded_call.h"
#include "platform/services/http_get_worker.h"
#include "platform/services/service_files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <set>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kMaxCacheBytes = 8u << 20;

// An answer without one usable value is a failed fetch, so the values cached
// by an earlier run stay in use rather than being replaced by nothing.
std::string NothingUsable(const RemoteSourceAnswer& answer, const std::string& origin) {
  // A count of 0 means the answer itself was empty; with 3 skipped, say, the log shows that there
  // were values but of types that could not be used.
  if (answer.skipped == 0) return origin + " answered no values; the cached values are kept";
  return origin + " answered no usable value (" + std::to_string(answer.skipped) +
         " skipped for their types); the cached values are kept";
}

}  // namespace

RemoteConfigService::RemoteConfigService(std::filesystem::path dataDir, std::function<double()> realtime)
    : dataDir_(std::move(dataDir)), realtime_(std::move(realtime)) {
  // Calling an empty std::function throws, so a constant clock stands in. With it the age of a
  // fetch is always 0 and the throttle window never moves on.
  if (!realtime_) realtime_ = [] { return 0.0; };
  std::string error;
  // Not fatal: fetching and activating still work in memory without the folder.
  if (!service_files::EnsureDataDir(dataDir_, error))
    Log::Warning("Remote config: activated values will not be kept: " + error);
  LoadCache();
}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::SetDefaults(Values defaults) { defaults_ = std::move(defaults); }

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, std::function<void(RemoteFetchResult)> done) {
  Request request;
  // NaN and infinity both become 0, which asks for a new fetch; an infinite expiration does not
  // mean "keep forever".
  request.cacheExpiration = std::isfinite(cacheExpirationSeconds) ? cacheExpirationSeconds : 0.0;
  request.fetched = std::move(done);
  requests_.push_back(std::move(request));
  // Counted at the call rather than in Pump(), so Info() says Pending at once. Finish() takes it
  // back once per fetch, so held fetches and running downloads stay counted.
  ++fetchesUnderWay_;
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
  Request request;
  request.activate = true;
  request.activated = std::move(done);
  requests_.push_back(std::move(request));
}

RemoteValue RemoteConfigService::GetValue(const std::string& key) const {
  // An activated value wins even when its text is empty; the default is used only when the key is
  // absent from active_.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
  return {};
}

std::vector<std::string> RemoteConfigService::Keys() const {
  std::set<std::string> keys;
  for (const auto& entry : defaults_) keys.insert(entry.first);
  for (const auto& entry : active_) keys.insert(entry.first);
  return {keys.begin(), keys.end()};
}

RemoteConfigInfo RemoteConfigService::Info() const {
  RemoteConfigInfo info;
  info.lastFetchStatus = fetchesUnderWay_ > 0 ? RemoteFetchStatus::Pending : lastStatus_;
  info.lastFailureReason = lastReason_;
  info.throttledEndTime = throttledEndTime_;
  info.fetchTime = fetchTime_;
  return info;
}

RemoteSourceStatus RemoteConfigService::SetSource(const std::string& location) {
  return source_.Configure(location);
}

void RemoteConfigService::SetOverride(std::optional<Values> values, RemoteFailMode fail) {
  overrideValues_ = std::move(values);
  // Only leaving Pending releases the held fetches. Changing the values while the mode stays
  // Pending leaves them held, and they will use whatever values are set when they finally run.
  const bool released = failMode_ == RemoteFailMode::Pending && fail != RemoteFailMode::Pending;
  failMode_ = fail;
  if (!released || held_.empty()) return;
  // The held fetches go first: they were asked for before anything queued now.
  for (Request& request : requests_) held_.push_back(std::move(request));
  requests_ = std::move(held_);
  held_.clear();
}

void RemoteConfigService::SetRequestTimeout(double seconds) {
  // NaN compares false with everything, so the sign test alone would let it through. A refused
  // value leaves the earlier timeout in force, and a download already submitted keeps the one it
  // was given.
  if (!std::isfinite(seconds) || seconds <= 0.0) {
    Log::Warning("Remote config: ignoring a request timeout that is not a positive number of seconds");
    return;
  }
  timeoutSeconds_ = seconds;
}

bool RemoteConfigService::WaitForDownloads(double maxSeconds) {
  // Without a worker no download was ever started. A fetch still queued for Pump() is not waited
  // for, since the worker does not know of it yet.
  return !worker_ || worker_->WaitIdle(maxSeconds);
}

void RemoteConfigService::Pump() {
  // Downloads are delivered before queued requests run, so an activation already waiting picks up
  // values that arrive in this same Pump().
  if (worker_) {
    for (HttpGetResult& result : worker_->TakeFinished())
      FinishDownload(result.id, result.ok, result.body, result.error);
  }
  // Requests made by the callbacks below wait for the next Pump.
  std::vector<Request> due;
  // Swapping leaves requests_ empty, so callbacks can queue more without disturbing the loop over
  // due.
  due.swap(requests_);
  for (Request& request : due) Run(request);
}

void RemoteConfigService::Run(Request& request) {
  // Activations are never held, so one queued after a fetch held by Pending runs before that
  // fetch.
  if (request.activate) {
    Activate(request);
  } else if (failMode_ == RemoteFailMode::Pending) {
    held_.push_back(std::move(request));
  } else {
    StartFetch(request);
  }
}

bool RemoteConfigService::ThrottledNow(double now, double& endTime) {
  // Times are in ascending order, so expired ones are all at the front. With fetches at 0, 100,
  // 200, 300 and 400, a sixth at 3599 is refused with endTime 3600; at 3600 the first drops out,
  // four remain and the fetch may go. endTime is written only when the answer is true.
  while (!sourceFetchTimes_.empty() && now - sourceFetchTimes_.front() >= kThrottleWindowSeconds)
    sourceFetchTimes_.pop_front();
  if (static_cast<int>(sourceFetchTimes_.size()) < kThrottleFetches) return false;
  endTime = sourceFetchTimes_.front() + kThrottleWindowSeconds;
  return true;
}

void RemoteConfigService::StartFetch(Request& request) {
  const double now = realtime_();
  // Starts as Failure with reason Error, so the failing branches below set only what differs. Each
  // branch ends in Finish(), except a submitted download, which ends in FinishDownload().
  Outcome outcome;

  if (failMode_ == RemoteFailMode::Error) {
    outcome.note = "Remote config: fetch failed: error chosen by the driver";
    return Finish(request, std::move(outcome));
  }
  if (failMode_ == RemoteFailMode::Canceled) {
    outcome.canceled = true;
    outcome.note = "Remote config: fetch cancelled by the driver";
    return Finish(request, std::move(outcome));
  }
  if (failMode_ == RemoteFailMode::Throttled) {
    outcome.reason = RemoteFailureReason::Throttled;
    outcome.throttledEnd = now + kThrottleWindowSeconds;
    outcome.note = "Remote config: fetch throttled by the driver";
    return Finish(request, std::move(outcome));
  }
  // hasSourceFetch_ is needed because fetchTime_ starts at 0: at realtime 10 with an expiration of
  // 3600, a first fetch would otherwise look fresh with nothing fetched.
  if (hasSourceFetch_ && now - fetchTime_ < request.cacheExpiration) {
    outcome.status = RemoteFetchStatus::Success;
    outcome.reason = RemoteFailureReason::None;
    outcome.note = "Remote config: fetch answered from the values fetched at " + std::to_string(fetchTime_);
    return Finish(request, std::move(outcome));
  }
  if (!online_) {
    outcome.note = "Remote config: fetch failed: offline";
    return Finish(request, std::move(outcome));
  }
  const RemoteSourceKind kind = source_.Kind();
  if (!overrideValues_ && kind == RemoteSourceKind::None) {
    outcome.note = "Remote config: fetch failed: no source configured";
    return Finish(request, std::move(outcome));
  }
  if (!overrideValues_ && kind == RemoteSourceKind::Invalid) {
    outcome.note = "Remote config: fetch failed: " + source_.Problem();
    outcome.noteIsWarning = true;
    return Finish(request, std::move(outcome));
  }
  // Checked after the cases that never reach the source, so those neither count towards the limit
  // nor get reported as throttled.
  if (double end = 0.0; ThrottledNow(now, end)) {
    outcome.reason = RemoteFailureReason::Throttled;
    outcome.throttledEnd = end;
    outcome.note = "Remote config: fetch throttled until " + std::to_string(end);
    return Finish(request, std::move(outcome));
  }

  // Counted before the result is known, so a failed read or download uses up a place in the window
  // too.
  sourceFetchTimes_.push_back(now);
  if (overrideValues_) {
    outcome.status = RemoteFetchStatus::Success;
    outcome.reason = RemoteFailureReason::None;
    outcome.fromSource = true;
    outcome.values = *overrideValues_;
    outcome.note = "Remote config: fetched " + std::to_string(outcome.values.size()) + " values set by the driver";
    return Finish(request, std::move(outcome));
  }
  if (kind == RemoteSourceKind::File) {
    RemoteSourceAnswer answer = source_.ReadFile(maxBodyBytes_);
    for (const std::string& warning : answer.warnings) Log::Warning(warning);
    // fromSource stays false here, so fetched_ and fetchTime_ keep what the last good fetch left.
    if (!answer.ok || answer.values.empty()) {
      outcome.note = "Remote config: fetch failed: " + (answer.ok ? NothingUsable(answer, source_.Description()) : answer.error);
      outcome.noteIsWarning = true;
    } else {
      outcome.status = RemoteFetchStatus::Success;
      outcome.reason = RemoteFailureReason::None;
      outcome.fromSource = true;
      outcome.values = std::move(answer.values);
      outcome.note = "Remote config: fetched " + std::to_string(outcome.values.size()) + " values from " +
                     source_.Description();
    }
    return Finish(request, std::move(outcome));
  }

  if (!worker_) {
    // Starting a thread can throw. Caught here, it ends this fetch only; worker_ stays null and
    // the next download tries again.
    try {
      worker_ = std::make_unique<HttpGetWorker>();
    } catch (const std::exception& e) {
      outcome.note = std::string("Remote config: fetch failed: cannot start the download thread: ") + e.what();
      outcome.noteIsWarning = true;
      return Finish(request, std::move(outcome));
    }
  }
  HttpGetRequest get;
  get.origin = source_.Origin();
  get.target = source_.Target();
  get.timeoutSeconds = timeoutSeconds_;
  get.maxBytes = maxBodyBytes_;
  const std::uint64_t id = worker_->Submit(std::move(get));
  Log::Debug("Remote config: fetching " + source_.Description());
  // The request waits here for its id. Results are taken only in Pump(), so even a download that
  // ends at once finds its entry.
  downloads_.emplace(id, std::move(request));
}

void RemoteConfigService::FinishDownload(std::uint64_t id, bool ok, const std::string& body,
                                         const std::string& error) {
  auto it = downloads_.find(id);
  if (it == downloads_.end()) return;
  Request request = std::move(it->second);
  // Removed before Finish() runs the callback, so one id can end only one request.
  downloads_.erase(it);

  Outcome outcome;
  outcome.noteIsWarning = true;
  if (!ok) {
    outcome.note = "Remote config: fetch from " + source_.Description() + " failed: " + error;
    return Finish(request, std::move(outcome));
  }
  RemoteSourceAnswer answer = RemoteConfigSource::ParseValues(body, source_.Description());
  for (const std::string& warning : answer.warnings) Log::Warning(warning);
  if (!answer.ok || answer.values.empty()) {
    outcome.note = "Remote config: fetch failed: " + (answer.ok ? NothingUsable(answer, source_.Description()) : answer.error);
    return Finish(request, std::move(outcome));
  }
  outcome.status = RemoteFetchStatus::Success;
  outcome.reason = RemoteFailureReason::None;
  outcome.fromSource = true;
  outcome.values = std::move(answer.values);
  outcome.noteIsWarning = false;
  outcome.note = "Remote config: fetched " + std::to_string(outcome.values.size()) + " values from " +
                 source_.Description();
  Finish(request, std::move(outcome));
}

void RemoteConfigService::Finish(Request& request, Outcome outcome) {
  if (outcome.noteIsWarning) Log::Warning(outcome.note); else Log::Debug(outcome.note);
  lastStatus_ = outcome.status;
  lastReason_ = outcome.reason;
  // Not reset by later fetches that end otherwise; it keeps the end of the last throttling.
  if (outcome.reason == RemoteFailureReason::Throttled) throttledEndTime_ = outcome.throttledEnd;
  if (outcome.fromSource) {
    fetched_ = std::move(outcome.values);
    hasFetched_ = true;
    fetchedActive_ = false;
    hasSourceFetch_ = true;
    // Read at delivery, not at the start: a download started at 10 and delivered at 14 ages from
    // 14 for the cache, but from 10 for the throttle.
    fetchTime_ = realtime_();
  }
  // Lowered before the callback, so Info() called there no longer counts this fetch and shows its
  // result unless others are under way.
  --fetchesUnderWay_;
  GuardedCall("Remote config", request.fetched, RemoteFetchResult{outcome.status, outcome.reason, outcome.canceled});
}

void RemoteConfigService::Activate(Request& request) {
  // Repeating an activation without a new fetch answers false and does not rewrite the cache.
  const bool activate = hasFetched_ && !fetchedActive_;
  if (activate) {
    // Replaces the whole table, so a key absent from the new answer falls back to its default.
    active_ = fetched_;
    fetchedActive_ = true;
    SaveCache();
  }
  GuardedCall("Remote config", request.activated, activate);
}

void RemoteConfigService::LoadCache() {
  const std::filesystem::path path = dataDir_ / kCacheFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string text;
  std::string error;
  if (!service_files::ReadFileLimited(path, kMaxCacheBytes, text, error)) {
    Log::Warning("Remote config: ignoring the cached values: " + error);
    return;
  }
  RemoteSourceAnswer answer = RemoteConfigSource::ParseValues(text, path.string());
  if (!answer.ok) {
    Log::Warning("Remote config: ignoring the damaged cached values: " + answer.error);
    return;
  }
  for (const std::string& warning : answer.warnings) Log::Warning(warning);
  // Only active_ is filled. hasSourceFetch_ stays false, so the first fetch of a run is never
  // answered from these values, whatever its expiration.
  active_ = std::move(answer.values);
}

void RemoteConfigService::SaveCache() {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : active_) values[key] = value;
  // By default dump() throws on text that is not valid UTF-8; with replace, the bad bytes are
  // written as U+FFFD and the save goes on.
  const std::string text = values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  if (!service_files::WriteFileAtomically(dataDir_ / kCacheFileName, text, error))
    Log::Warning("Remote config: activated values not kept for the next run: " + error);
}

}  // namespace engine
