/*
 * Keeps one small JSON object in a file in the data folder. Load answers a missing, unreadable or
 * malformed file with an empty object, and ReadNumber then turns absent or non-numeric keys into
 * the caller's fallback, so a reader starts from defaults without an error path of its own. Save
 * returns whether the state was written.
 */
#include "platform/packages/timed_rewards/reward_file.h"

#include "platform/core/log.h"
#include "platform/core/outside_json.h"
#include "platform/services/service_files.h"

#include <chrono>
#include <cmath>
#include <system_error>

namespace engine {

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}

double WallClockSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

RewardFile::RewardFile(std::filesystem::path dataDir, std::string fileName)
    : dataDir_(std::move(dataDir)), fileName_(std::move(fileName)) {}

nlohmann::json RewardFile::Load() const {
  if (!HasFolder()) return nlohmann::json::object();
  std::error_code ec;
  // With an error_code, a failed lookup returns false instead of throwing, so it counts as no file
  // yet.
  if (!std::filesystem::exists(path(), ec)) return nlohmann::json::object();
  std::string text;
  std::string error;
  if (!service_files::ReadFileLimited(path(), kMaxFileBytes, text, error)) {
    Log::Error("RewardFile: cannot read " + path().string() + " (" + error + "); starting the reward over");
    return nlohmann::json::object();
  }
  OutsideJson parsed = ParseOutsideJson(text);
  if (!parsed.value || !parsed.value->is_object()) {
    std::filesystem::path aside = path();
    aside += ".damaged";
    // Renamed before starting over, because the next Save writes to the same path and would
    // replace the damaged contents.
    std::filesystem::rename(path(), aside, ec);
    Log::Error("RewardFile: " + path().string() + " is damaged (" +
               (parsed.value ? std::string("not an object") : parsed.error) + "); kept aside as " + aside.string() +
               " and starting the reward over");
    return nlohmann::json::object();
  }
  nlohmann::json state = std::move(*parsed.value);
  return state;
}

bool RewardFile::Save(const nlohmann::json& state) const {
  if (!HasFolder()) return false;
  std::string error;
  if (!service_files::EnsureDataDir(dataDir_, error) ||
      !service_files::WriteFileAtomically(path(), state.dump(2) + "\n", error)) {
    Log::Error("RewardFile: cannot save " + path().string() + " (" + error + ")");
    return false;
  }
  return true;
}

double ReadNumber(const nlohmann::json& state, const char* key, double fallback) {
  // contains() has to come before the lookup, since operator[] on a const object requires the key
  // to exist.
  if (!state.is_object() || !state.contains(key) || !state[key].is_number()) return fallback;
  const double value = state[key].get<double>();
  // Callers cast the result to integers, which is undefined for infinity or NaN.
  return std::isfinite(value) ? value : fallback;
}

}  // namespace engine
