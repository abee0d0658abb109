#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Where a value handed out by the remote configuration came from.
enum class RemoteValueSource {
  Static,   // known nowhere: the value is empty text
  Default,  // from the defaults the game registered
  Remote,   // from the server, as last activated
};

struct RemoteValue {
  std::string value;
  RemoteValueSource source = RemoteValueSource::Static;
};

enum class RemoteFetchStatus { Success, Failure, Pending };
enum class RemoteFailureReason { None, Error, Throttled };

// What one fetch ended with.
struct RemoteFetchResult {
  RemoteFetchStatus status = RemoteFetchStatus::Success;
  RemoteFailureReason failureReason = RemoteFailureReason::None;
  // The fetch task was cancelled before it ended; the status says what the service recorded.
  bool canceled = false;
};

struct RemoteConfigInfo {
  // Pending while a fetch is under way, and before the first one has ended.
  RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::Pending;
  RemoteFailureReason lastFailureReason = RemoteFailureReason::None;
  // Realtime (s) at which the last throttling ends; 0 when never throttled.
  double throttledEndTime = 0.0;
  // Realtime (s) of the last fetch that brought values from the source; 0 when none did.
  double fetchTime = 0.0;
};

// A remote configuration service: values by key, registered defaults, a fetch
// of the server's values and an activation that makes the fetched values the
// ones handed out. Keys match exactly (case matters).
class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string>;

  virtual ~RemoteConfig() = default;

  // Replaces the whole defaults table.
  virtual void SetDefaults(Values defaults) = 0;
  // Fetches the server's values unless the last successful fetch is younger than
  // cacheExpirationSeconds. `done` runs on a later Pump().
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(RemoteFetchResult)> done) = 0;
  // Makes the last fetched values active. `done` runs on a later Pump() with
  // true when values of a fetch not yet active were made active.
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;

  virtual RemoteValue GetValue(const std::string& key) const = 0;
  // Every key of the defaults and of the active values, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  virtual RemoteConfigInfo Info() const = 0;

  // Runs the requests made since the last call and delivers what has ended;
  // call on the main thread between frames.
  virtual void Pump() = 0;
};

}  // namespace engine
