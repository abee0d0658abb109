/*
 * Registers the commands that read or steer the platform services: analytics events, network,
 * device memory, permission answers, notifications and remote settings. `events` and
 * `expect_event` share one EventLog: each first collects what the analytics service has logged,
 * then takes events off the front of that log, so what one consumes the other no longer sees. The
 * other commands keep no state here and act on the services directly. Arguments are checked before
 * a service is changed, so a refused command has no partial effect.
 */
#include "app/driver.h"

#include "platform/services/analytics_service.h"
#include "platform/services/linux_device_info.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/persistent_local_notifications.h"
#include "platform/services/platform_services.h"
#include "platform/services/remote_config_service.h"

#include <cmath>
#include <deque>
#include <memory>

namespace app {

// Shared with the other command files. The services are looked up on each call, and `cmd` names
// the command in the failure message.
engine::PlatformServices& Driver::Services(const std::string& cmd) {
  engine::PlatformServices* s = engine::PlatformServices::Get();
  if (!s) Driver::Fail(cmd + ": the game has no services");
  return *s;
}

using Json = nlohmann::json;

namespace {

// std::visit stores each value under its own type, so numbers stay numbers in the answer. Should a
// name occur twice, the later value replaces the earlier.
Json ParamsJson(const std::vector<engine::AnalyticsParameter>& params) {
  Json out = Json::object();
  for (const auto& p : params) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
  return out;
}

// Events the service logged, kept by the driver between check points.
struct EventLog {
  std::deque<engine::AnalyticsEvent> pending;
  // Appends behind what is still pending, so the log keeps the order of collection that
  // expect_event relies on.
  void Collect(engine::AnalyticsService& a) {
    for (auto& e : a.TakeEvents()) pending.push_back(std::move(e));
  }
};

// Wanted values are plain values (checked before), so no comparison here
// walks a nested value from outside.
bool ParamsMatch(const Json& wanted, const Json& actual) {
  // Only the wanted names are looked up: further params of the event are ignored, and an empty
  // `wanted` matches whatever the event carries.
  for (auto it = wanted.begin(); it != wanted.end(); ++it) {
    auto found = actual.find(it.key());
    if (found == actual.end()) return false;
    // Compared as doubles, so a wanted 3 matches a logged 3.0. Other kinds must be equal in type
    // and value: the text "3" does not match the number 3.
    if (it->is_number() && found->is_number()) {
      if (std::fabs(it->get<double>() - found->get<double>()) > 1e-9) return false;
    } else if (found->is_structured() || *it != *found) {
      return false;
    }
  }
  return true;
}

}  // namespace

void RegisterServiceCommands(Driver& driver) {
  // Held by shared_ptr because both lambdas below use the same log after this function has
  // returned.
  auto events = std::make_shared<EventLog>();

  driver.Register("events", {}, [events](const Json&) {
    events->Collect(Driver::Services("events").analytics());
    Json list = Json::array();
    for (const auto& e : events->pending)
      list.push_back(Json{{"name", e.name}, {"params", ParamsJson(e.params)}, {"time", e.time}});
    // This empties the shared log: the events just answered are neither listed again nor found by
    // a later `expect_event`.
    events->pending.clear();
    return Json{{"events", list}};
  });

  driver.Register("expect_event", {"name", "params"}, [events](const Json& c) {
    const std::string name = Driver::StringField(c, "name");
    // Read in place: the command's params are never copied.
    static const Json kNoParams = Json::object();
    // Points either at the static empty object or into the command itself, so it is valid only
    // while the command runs.
    const Json* wanted = &kNoParams;
    if (auto params = c.find("params"); params != c.end()) {
      if (!params->is_object()) Driver::Fail("expect_event " + name + ": params must be an object", DriverErrorCode::BadType);
      // Refusing nested values here is what ParamsMatch relies on; it also happens before the log
      // is touched.
      for (auto it = params->begin(); it != params->end(); ++it)
        if (it->is_structured())
          Driver::Fail("expect_event " + name + ": param '" + it.key() + "' must be a plain value, not a list or object",
                       DriverErrorCode::BadType);
      wanted = &*params;
    }
    events->Collect(Driver::Services("expect_event").analytics());
    for (std::size_t i = 0; i < events->pending.size(); ++i) {
      const auto& e = events->pending[i];
      // With A, B, C pending, a match on B at index 1 erases the first two and leaves C, so
      // expecting A afterwards fails even though it was logged.
      if (e.name == name && ParamsMatch(*wanted, ParamsJson(e.params))) {
        // The check point moves past the match, so successive checks prove order.
        events->pending.erase(events->pending.begin(), events->pending.begin() + static_cast<long>(i) + 1);
        return Json::object();
      }
    }
    // A failed check erases nothing, so the same events can still match a later one. Only their
    // names go into the message.
    Json seen = Json::array();
    for (const auto& e : events->pending) seen.push_back(e.name);
    Driver::Fail("expect_event " + name + ": not logged since the last check point; logged: " + seen.dump());
  }, DriverErrorCode::FailedExpectation);

  driver.Register("network", {"reachable"}, [](const Json& c) {
    const bool reachable = Driver::BoolField(c, "reachable");
    engine::PlatformServices& s = Driver::Services("network");
    // Refused before either service is told, so an offline game keeps both settings as they were.
    if (reachable && s.offline())
      Driver::Fail("network: the game runs with --offline; the network cannot be made reachable");
    s.network().SetOverride(reachable);
    // Reachability and the remote settings are held by separate services; both are set, or the
    // game would see a network that its settings fetch does not agree with.
    s.remoteConfig().SetOnline(reachable && !s.offline());
    return Json::object();
  });

  driver.Register("device", {"memory_mb"}, [](const Json& c) {
    const double mb = Driver::NumberField(c, "memory_mb");
    // The whole-number test and the upper bound, well inside int, make the cast below exact: 512.5
    // is refused, 0 is accepted.
    if (mb < 0 || mb > 1e7 || mb != std::floor(mb))
      Driver::Fail("device: memory_mb must be a whole number of megabytes from 0 to 10000000", DriverErrorCode::OutOfRange);
    Driver::Services("device").device().SetMemoryOverrideMB(static_cast<int>(mb));
    return Json::object();
  });

  driver.Register("permission", {"granted"}, [](const Json& c) {
    const bool granted = Driver::BoolField(c, "granted");
    Driver::Services("permission")
        .os()
        .SetPermissionAnswer(granted ? engine::PermissionAnswer::Granted : engine::PermissionAnswer::Denied);
    return Json::object();
  });

  driver.Register("notifications", {}, [](const Json&) {
    Json list = Json::array();
    for (const auto& n : Driver::Services("notifications").notifications().Scheduled())
      list.push_back(Json{{"id", n.id},
                          {"channel", n.channelId},
                          {"title", n.notification.title},
                          {"text", n.notification.text},
                          {"fireTime", n.notification.fireTime}});
    return Json{{"scheduled", list}};
  });

  driver.Register("remote", {"values", "fail"}, [](const Json& c) {
    engine::PlatformServices& s = Driver::Services("remote");
    // Tested before the fields are read, so offline the command is refused whatever it was given.
    if (s.offline()) Driver::Fail("remote: the game runs with --offline; no fetch reaches the remote settings");
    // Empty means `values` was not given, which the service receives as something different from
    // an empty map, the result of `values: {}`.
    std::optional<engine::RemoteConfigService::Values> values;
    if (c.contains("values")) {
      const Json& v = c["values"];
      if (!v.is_object()) Driver::Fail("remote: values must be an object of key to text", DriverErrorCode::BadType);
      engine::RemoteConfigService::Values map;
      // The service takes texts, so plain values are written out: true becomes "true", 12 becomes
      // "12". A null, a list or an object is refused.
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->is_string())
          map[it.key()] = it->get<std::string>();
        else if (it->is_boolean())
          map[it.key()] = it->get<bool>() ? "true" : "false";
        else if (it->is_number())
          map[it.key()] = it->dump();
        else
          Driver::Fail("remote: value of '" + it.key() + "' must be a text", DriverErrorCode::BadType);
      }
      values = std::move(map);
    }
    // The mode is handed over with every command, so one that gives only `values` also sets the
    // mode back to None.
    engine::RemoteFailMode mode = engine::RemoteFailMode::None;
    if (c.contains("fail")) {
      const std::string fail = Driver::StringField(c, "fail");
      if (fail == "none") mode = engine::RemoteFailMode::None;
      else if (fail == "error") mode = engine::RemoteFailMode::Error;
      else if (fail == "throttled") mode = engine::RemoteFailMode::Throttled;
      else if (fail == "pending") mode = engine::RemoteFailMode::Pending;
      else Driver::Fail("remote: fail must be none, error, throttled or pending", DriverErrorCode::OutOfRange);
    }
    // Values and mode go in together, after both have been checked: a bad `fail` also keeps the
    // new values out.
    s.remoteConfig().SetOverride(std::move(values), mode);
    return Json::object();
  });
}

}  // namespace app
