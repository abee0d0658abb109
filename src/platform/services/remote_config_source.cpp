#include "platform/services/remote_config_source.h"

#include "platform/core/outside_json.h"
#include "platform/services/service_files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {

namespace {

constexpr std::size_t kMaxWarnings = 20;
constexpr std::size_t kMaxQuoted = 80;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// A key or message from outside, cut short and without control characters so
// one bad answer cannot flood or garble the log.
std::string Quoted(std::string_view text, std::size_t maxLength = kMaxQuoted) {
  std::string out;
  for (char c : text.substr(0, maxLength))
    out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (text.size() > maxLength) out += "...";
  return out;
}

bool IsHostName(std::string_view host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
  });
}

bool IsIpv6Literal(std::string_view host) {
  // At least one character must stand between the brackets: "[::1]" passes, "[]" does not.
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
  });
}

// ParseValues asks only about values that are not text, boolean or number, so those kinds have no
// name here.
const char* JsonTypeName(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  return "an unknown value";
}

}  // namespace

// Clears the parts a fetch would use, so an invalid source keeps no stale address or path.
// description_ stays, and callers must have set it to something fit for the log.
RemoteSourceStatus RemoteConfigSource::Fail(std::string error) {
  kind_ = RemoteSourceKind::Invalid;
  problem_ = error;
  origin_.clear();
  target_.clear();
  file_.clear();
  return RemoteSourceStatus{false, std::move(error)};
}

RemoteSourceStatus RemoteConfigSource::Configure(const std::string& location) {
  *this = RemoteConfigSource();
  if (location.empty()) return {};
  if (StartsWithNoCase(location, "http://")) return ConfigureUrl(location, 7);
  if (StartsWithNoCase(location, "https://")) return ConfigureUrl(location, 8);

  description_ = location;
  // With an error_code these checks answer false on a file system error instead of throwing.
  std::error_code ec;
  const std::filesystem::path path(location);
  if (!std::filesystem::exists(path, ec))
    return Fail("Remote config file not found: " + location);
  if (!std::filesystem::is_regular_file(path, ec))
    return Fail("Remote config file is not a regular file: " + location);
  kind_ = RemoteSourceKind::File;
  file_ = path;
  return {};
}

RemoteSourceStatus RemoteConfigSource::ConfigureUrl(const std::string& location, std::size_t schemeLength) {
  // Drops the "://": for https, 8 - 3 leaves the 5 letters of the scheme.
  std::string scheme = location.substr(0, schemeLength - 3);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string rest = location.substr(schemeLength);
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string authority = rest.substr(0, authorityEnd);
  std::string target = rest.substr(authorityEnd);
  if (const std::size_t hash = target.find('#'); hash != std::string::npos) target.resize(hash);
  if (target.empty() || target.front() != '/') target.insert(0, "/");

  // Never echo a location that may hold a password.
  description_ = scheme + "://(invalid URL)";
  if (authority.find('@') != std::string::npos)
    return Fail("Remote config URL must not hold credentials");

  std::string host = authority;
  std::string port;
  bool hasPort = false;
  // The last colon starts a port unless a bracket closes after it: "[::1]:80" has port 80, while
  // in "[::1]" the colon belongs to the address.
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    hasPort = true;
  }
  if (!IsHostName(host) && !IsIpv6Literal(host))
    return Fail("Remote config URL has no valid host: " + Quoted(authority));
  if (hasPort) {
    // At most five digits keeps std::stoi within range, so it cannot throw; 99999 still converts
    // and then fails the upper bound. A colon with nothing after it is refused.
    const bool digits = !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c));
    });
    if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535)
      return Fail("Remote config URL has an invalid port: " + Quoted(port));
  }
  // Spaces and control characters would change the request line.
  if (std::any_of(target.begin(), target.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f;
      }))
    return Fail("Remote config URL holds spaces or control characters");

  kind_ = RemoteSourceKind::Http;
  origin_ = scheme + "://" + authority;
  target_ = target;
  // The query is left out of the description, which goes to the log, but stays in target_ for the
  // request.
  description_ = origin_ + target.substr(0, target.find('?'));
  return {};
}

RemoteSourceAnswer RemoteConfigSource::ReadFile(std::size_t maxBytes) const {
  RemoteSourceAnswer answer;
  std::string body;
  if (!service_files::ReadFileLimited(file_, maxBytes, body, answer.error)) return answer;
  return ParseValues(body, file_.string());
}

RemoteSourceAnswer RemoteConfigSource::ParseValues(std::string_view body, const std::string& origin) {
  RemoteSourceAnswer answer;
  OutsideJson parsed = ParseOutsideJson(body);
  if (!parsed.value) {
    answer.error = origin + " is not JSON: " + Quoted(parsed.error, 2 * kMaxQuoted);
    return answer;
  }
  const nlohmann::json& root = *parsed.value;
  if (!root.is_object()) {
    answer.error = origin + " is not a JSON object of key to value";
    return answer;
  }
  std::size_t skipped = 0;
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      answer.values[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      answer.values[key] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      answer.values[key] = value.dump();
    } else {
      if (++skipped <= kMaxWarnings)
        answer.warnings.push_back("Remote config: key '" + Quoted(key) + "' from " + origin + " holds " +
                                  JsonTypeName(value) + "; skipped");
    }
  }
  if (skipped > kMaxWarnings)
    answer.warnings.push_back("Remote config: " + std::to_string(skipped - kMaxWarnings) +
                              " more keys from " + origin + " skipped");
  answer.skipped = skipped;
  answer.ok = true;
  return answer;
}

}  // namespace engine
