#pragma once

#include "platform/services/remote_config.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RemoteSourceKind {
  None,     // no source configured
  Invalid,  // a location was given but cannot be used (see Problem())
  File,     // a local JSON file
  Http,     // an http:// or https:// URL answering a JSON object
};

struct RemoteSourceStatus {
  bool ok = true;
  std::string error;  // what is wrong with the location, fit for the log
};

// Values read from a source, or why there are none.
struct RemoteSourceAnswer {
  bool ok = false;
  RemoteConfig::Values values;
  std::string error;
  std::vector<std::string> warnings;  // entries that were skipped
  std::size_t skipped = 0;            // how many entries were skipped
};

// Where the remote values come from: an http(s) URL or a local file, both
// holding one JSON object of key to value. The location is checked when it is
// configured; reading and parsing never throw.
class RemoteConfigSource {
 public:
  // An empty location means no source. A URL must be http:// or https:// with a
  // host, an optional port and no credentials; anything else is a file path,
  // which must name an existing regular file.
  RemoteSourceStatus Configure(const std::string& location);

  RemoteSourceKind Kind() const { return kind_; }
  // The location for log lines: the file path, or the URL without its query.
  const std::string& Description() const { return description_; }
  // Why an Invalid location cannot be used.
  const std::string& Problem() const { return problem_; }

  // For Http: "http://host:port" and the request target "/path?query".
  const std::string& Origin() const { return origin_; }
  const std::string& Target() const { return target_; }

  // For File: reads and parses the file, at most maxBytes of it.
  RemoteSourceAnswer ReadFile(std::size_t maxBytes) const;

  // Parses a JSON object of key to value (with the limits of outside JSON:
  // no NUL byte, bounded nesting, finite numbers). Strings are kept, booleans
  // become "true"/"false", numbers their JSON text; null, objects and arrays
  // are skipped with a warning. `origin` names the body in messages.
  static RemoteSourceAnswer ParseValues(std::string_view body, const std::string& origin);

 private:
  RemoteSourceStatus ConfigureUrl(const std::string& location, std::size_t schemeLength);
  RemoteSourceStatus Fail(std::string error);

  RemoteSourceKind kind_ = RemoteSourceKind::None;
  std::string description_;
  std::string problem_;
  std::filesystem::path file_;
  std::string origin_;
  std::string target_;
};

}  // namespace engine
