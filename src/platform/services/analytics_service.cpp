/*
 * Stamps named events with a clock reading and a session number, then stores them both as JSON
 * lines in a size-limited file and in a memory list for the driver. LogEvent ties this together:
 * it may open a new session, passes the event to Append for the file, and keeps it for TakeEvents.
 * User properties are read as each line is written, so a change affects later lines only. Trouble
 * with the events file is logged and leaves the events in memory.
 */
#include "platform/services/analytics_service.h"

#include "platform/core/log.h"
#include "platform/services/service_files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kMaxSessionFileBytes = 4096;

nlohmann::ordered_json ParameterValue(const AnalyticsParameter& param) {
  return std::visit([](const auto& value) { return nlohmann::ordered_json(value); }, param.value);
}

}  // namespace

AnalyticsService::AnalyticsService(std::filesystem::path dataDir, std::function<double()> realtime)
    : dataDir_(std::move(dataDir)), realtime_(std::move(realtime)) {
  if (!realtime_) realtime_ = [] { return 0.0; };
  std::string error;
  if (!service_files::EnsureDataDir(dataDir_, error)) Log::Warning("Analytics: events will not be written: " + error);

  // Continue the numbering of the sessions of earlier runs.
  const std::filesystem::path sessionPath = dataDir_ / kSessionFileName;
  std::error_code ec;
  if (std::filesystem::exists(sessionPath, ec)) {
    const std::optional<nlohmann::json> read = service_files::ReadJsonFile(sessionPath, kMaxSessionFileBytes, error);
    if (!read) {
      Log::Warning("Analytics: session numbers start again: " + error);
    } else {
      const nlohmann::json& state = *read;
      // The upper bound leaves room for the increment in StartSession: 999,999,999, the largest
      // value accepted, becomes 1,000,000,000. A rejected value leaves session_ at 0, so this run
      // is session 1.
      if (state.is_object() && state.contains("session") && state["session"].is_number_integer() &&
          state["session"].get<std::int64_t>() >= 0 && state["session"].get<std::int64_t>() < 1'000'000'000)
        session_ = state["session"].get<int>();
      else
        Log::Warning("Analytics: session numbers start again: damaged " + sessionPath.string());
    }
  }
  // Lines from earlier runs count towards the limit; if the size can't be read, counting starts at
  // 0.
  const std::uintmax_t size = std::filesystem::file_size(dataDir_ / kEventsFileName, ec);
  fileBytes_ = ec ? 0 : size;
  StartSession();
}

// Stores the number before an event uses it, so the next run continues after it even if this one
// ends abruptly.
void AnalyticsService::StartSession() {
  ++session_;
  nlohmann::json state = {{"session", session_}};
  std::string error;
  if (!service_files::WriteFileAtomically(dataDir_ / kSessionFileName, state.dump() + "\n", error))
    Log::Warning("Analytics: session number not kept: " + error);
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  if (name.empty()) {
    Log::Warning("Analytics: a user property needs a name; ignored");
    return;
  }
  if (value.empty()) userProperties_.erase(name); else userProperties_[name] = value;
}

void AnalyticsService::SetSessionTimeoutDuration(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) {
    Log::Warning("Analytics: ignoring a session timeout that is not a positive number of seconds");
    return;
  }
  sessionTimeout_ = seconds;
}

void AnalyticsService::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  if (!collectionEnabled_) {
    Log::Debug("Analytics: collection is off; dropped event " + name);
    return;
  }
  if (name.empty()) {
    Log::Warning("Analytics: an event needs a name; dropped");
    return;
  }
  const double now = realtime_();
  // Only a gap longer than the timeout counts: with 1800 s, an event at 10 followed by one at 1810
  // stays in the session, but one at 1811 opens another. Dropped events return above and don't
  // prolong a session.
  if (lastEventTime_ && now - *lastEventTime_ > sessionTimeout_) StartSession();
  lastEventTime_ = now;

  AnalyticsEvent event{now, session_, name, params};
  Append(event);
  // Dropping half at once makes shifting the vector rare: at 10000 events the oldest 5000 go, and
  // the push below leaves 5001.
  if (kept_.size() >= kMaxKeptEvents) {
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(kMaxKeptEvents / 2));
    if (!droppedWarned_) Log::Warning("Analytics: events not taken are dropped, oldest first");
    droppedWarned_ = true;
  }
  kept_.push_back(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsService::TakeEvents() {
  std::vector<AnalyticsEvent> out;
  out.swap(kept_);
  droppedWarned_ = false;
  return out;
}

void AnalyticsService::Append(const AnalyticsEvent& event) {
  nlohmann::ordered_json line;
  line["time"] = event.time;
  line["session"] = event.session;
  line["name"] = event.name;
  line["params"] = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& param : event.params) line["params"][param.name] = ParameterValue(param);
  if (!userProperties_.empty()) line["user"] = userProperties_;
  // Indent -1 keeps the event on one line; the replace handler substitutes invalid UTF-8, which
  // would otherwise make dump throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  const std::filesystem::path path = dataDir_ / kEventsFileName;
  // An empty file is not rotated, so a line longer than the whole limit is still written. With a
  // limit of 1000 and 950 bytes used, a line of 50 fits and one of 51 rotates first.
  if (fileBytes_ > 0 && fileBytes_ + text.size() > maxFileBytes_) {
    std::error_code ec;
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, ec);
    if (ec) {
      // Writing on would let the file grow without bound; the event stays in memory.
      if (!writeFailed_) Log::Warning("Analytics: cannot rotate " + path.string() + ": " + ec.message());
      writeFailed_ = true;
      return;
    }
    fileBytes_ = 0;
  }
  // Binary mode keeps the newline one byte on Windows too, so text.size() matches the bytes added.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text;
  out.flush();
  if (!out) {
    if (!writeFailed_) Log::Warning("Analytics: cannot write " + path.string());
    writeFailed_ = true;
    return;
  }
  writeFailed_ = false;
  fileBytes_ += text.size();
}

}  // namespace engine
