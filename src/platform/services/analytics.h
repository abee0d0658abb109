#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

// One logged event as the service recorded it.
struct AnalyticsEvent {
  double time = 0.0;  // realtime (s) when logged
  int session = 0;
  std::string name;
  std::vector<AnalyticsParameter> params;
};

// An analytics service: named events with optional parameters, a collection
// switch, user properties and sessions that end after a time without events.
class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // An empty value removes the property.
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetSessionTimeoutDuration(double seconds) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
};

}  // namespace engine
