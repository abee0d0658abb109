/*
 * Turns the lists of scheduled and displayed notifications into JSON text on disk and back. Load
 * is a chain of checks: read the bytes up to a size limit, parse them, compare the version, then
 * rebuild both lists through ReadList and ReadEntry. Those helpers throw on a bad field and Load
 * catches it, so a single bad entry sends the whole file to SetAside and yields default contents.
 * Save goes the other way and reports failure as false. WriteList and ReadEntry must agree on the
 * key names, so a key changed in one has to change in the other.
 */
#include "platform/services/notification_file.h"

#include "platform/core/log.h"
#include "platform/core/outside_json.h"
#include "platform/services/service_files.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// Creates the folder and any missing parents with owner-only access.
bool EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // An empty folder is what parent_path() gives for a bare file name. The file then belongs in the
  // working directory and there is nothing to create.
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::path partial;
  // For "/a/b" partial becomes "/", "/a" and "/a/b" in turn, so each parent exists before its
  // child is made.
  for (const auto& part : folder) {
    partial /= part;
    if (std::filesystem::is_directory(partial, ec)) continue;
    // EEXIST is let through because another process may create the folder between the check and
    // mkdir. If the name belongs to a plain file instead, the final is_directory answers false.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return std::filesystem::is_directory(folder, ec);
}

// An absent key gives empty text, but a key holding another type, null included, throws.
std::string OptionalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("field \"") + key + "\" is not text");
  return it->get<std::string>();
}

int PositiveInt(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("field \"") + key + "\" is missing or not an integer");
  // Read as long long so that the range check sees the value before it is narrowed: 2147483648 is
  // refused here instead of turning into a negative int.
  const auto value = it->get<long long>();
  if (value < 1 || value > INT_MAX) throw std::runtime_error(std::string("field \"") + key + "\" is out of range");
  return static_cast<int>(value);
}

ScheduledNotification ReadEntry(const Json& entry) {
  if (!entry.is_object()) throw std::runtime_error("an entry is not an object");
  ScheduledNotification out;
  out.id = PositiveInt(entry, "id");
  out.channelId = OptionalText(entry, "channel");
  out.notification.title = OptionalText(entry, "title");
  out.notification.text = OptionalText(entry, "text");
  out.notification.smallIcon = OptionalText(entry, "smallIcon");
  out.notification.largeIcon = OptionalText(entry, "largeIcon");
  const auto fireAt = entry.find("fireAt");
  if (fireAt == entry.end() || !fireAt->is_number() || !std::isfinite(fireAt->get<double>()))
    throw std::runtime_error("field \"fireAt\" is missing or not a finite number");
  out.notification.fireTime = fireAt->get<double>();
  return out;
}

std::vector<ScheduledNotification> ReadList(const Json& root, const char* key) {
  std::vector<ScheduledNotification> out;
  const auto it = root.find(key);
  if (it == root.end()) return out;
  if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
  for (const Json& entry : *it) out.push_back(ReadEntry(entry));
  return out;
}

Json WriteList(const std::vector<ScheduledNotification>& list) {
  // Has to start as an array: a default Json is null, so an empty list would be saved as null and
  // ReadList would refuse it on the next load.
  Json out = Json::array();
  for (const ScheduledNotification& n : list)
    out.push_back({{"id", n.id},
                   {"channel", n.channelId},
                   {"title", n.notification.title},
                   {"text", n.notification.text},
                   {"smallIcon", n.notification.smallIcon},
                   {"largeIcon", n.notification.largeIcon},
                   {"fireAt", n.notification.fireTime}});
  return out;
}

}  // namespace

NotificationFile::NotificationFile(std::filesystem::path path) : path_(std::move(path)) {}

NotificationFile::Contents NotificationFile::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return {};
  std::string bytes;
  std::string error;
  if (!service_files::ReadFileLimited(path_, kMaxBytes, bytes, error)) {
    SetAside(error);
    return {};
  }
  OutsideJson parsed = ParseOutsideJson(bytes);
  if (!parsed.value) {
    SetAside("not valid JSON: " + parsed.error);
    return {};
  }
  try {
    const Json& root = *parsed.value;
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != kVersion)
      throw std::runtime_error("unknown version");
    // Filled locally and returned only when complete, so an error in "displayed" also discards the
    // scheduled entries already read.
    Contents contents;
    contents.nextId = PositiveInt(root, "nextId");
    contents.scheduled = ReadList(root, "scheduled");
    contents.displayed = ReadList(root, "displayed");
    return contents;
  } catch (const std::exception& e) {
    SetAside(e.what());
    return {};
  }
}

bool NotificationFile::Save(const Contents& contents) {
  std::string bytes;
  try {
    const Json root = {{"version", kVersion},
                       {"nextId", contents.nextId},
                       {"scheduled", WriteList(contents.scheduled)},
                       {"displayed", WriteList(contents.displayed)}};
    // Replace, not throw, on text that is not valid UTF-8.
    bytes = root.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    Log::Warning(std::string("notifications: cannot encode the notification list: ") + e.what());
    return false;
  }
  std::string error;
  if (!EnsureFolder(path_.parent_path())) {
    error = "cannot create the data folder";
  } else if (service_files::WriteFileAtomically(path_, bytes, error)) {
    return true;
  }
  Log::Warning("notifications: cannot write " + path_.string() + " (" + error +
               "); scheduled notifications are kept for this run only");
  return false;
}

void NotificationFile::SetAside(const std::string& why) {
  std::filesystem::path aside;
  std::error_code ec;
  // Picks the first free number, so earlier damaged copies survive. When all 100 names are taken,
  // aside is left at ".damaged-100" and the rename replaces that file.
  for (int n = 1; n <= 100; ++n) {
    aside = path_;
    aside += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  // The rename sets ec anew and clears it on success, so an error left by the exists calls cannot
  // be mistaken for a failed rename.
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Warning("notifications: " + path_.string() + " is damaged (" + why + ") and could not be set aside (" +
                 ec.message() + "); starting with no scheduled notifications");
    return;
  }
  Log::Warning("notifications: " + path_.string() + " is damaged (" + why + "); kept as " + aside.string() +
               ", starting with no scheduled notifications");
}

}  // namespace engine
