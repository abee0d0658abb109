#pragma once

#include "platform/services/analytics.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Our analytics: each event logged while collection is on is kept in memory
// for the driver and appended as one JSON line to dataDir/analytics.jsonl:
//   {"time":12.5,"session":3,"name":"menu_open","params":{"level":2},"user":{...}}
// ("user" only when user properties are set). Before a line would take the
// file past the size limit, the file is renamed to analytics.jsonl.1 (replacing
// the older one), so the two files stay within about twice the limit.
// A session begins with each new instance (the last number is kept in
// dataDir/analytics_session.json) and after more than the session timeout
// without an event. Collection is on until switched off.
class AnalyticsService final : public Analytics {
 public:
  static constexpr double kDefaultSessionTimeoutSeconds = 1800.0;
  static constexpr std::size_t kDefaultMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxKeptEvents = 10000;
  static constexpr const char* kEventsFileName = "analytics.jsonl";
  static constexpr const char* kSessionFileName = "analytics_session.json";

  AnalyticsService(std::filesystem::path dataDir, std::function<double()> realtime);

  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetSessionTimeoutDuration(double seconds) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;

  // Events logged since the last call, oldest first (at most kMaxKeptEvents;
  // the oldest are dropped past that).
  std::vector<AnalyticsEvent> TakeEvents();

  bool CollectionEnabled() const { return collectionEnabled_; }
  int Session() const { return session_; }
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
  // Test control: the size past which the events file is rotated.
  void SetMaxFileBytes(std::size_t bytes) { maxFileBytes_ = bytes; }

 private:
  void StartSession();
  void Append(const AnalyticsEvent& event);

  std::filesystem::path dataDir_;
  std::function<double()> realtime_;
  bool collectionEnabled_ = true;
  double sessionTimeout_ = kDefaultSessionTimeoutSeconds;
  std::size_t maxFileBytes_ = kDefaultMaxFileBytes;
  int session_ = 0;
  std::optional<double> lastEventTime_;
  std::map<std::string, std::string> userProperties_;
  std::vector<AnalyticsEvent> kept_;
  bool droppedWarned_ = false;
  std::uintmax_t fileBytes_ = 0;
  bool writeFailed_ = false;  // warned once; retried on each event
};

}  // namespace engine
