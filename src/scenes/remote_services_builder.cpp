/*
 * Turns the remote settings file into checked field values and puts the cloud-service components
 * on the services object. Reading is tolerant: a bad entry or field is logged and left out or
 * replaced by the struct's default, so a faulty file still gives a usable result. Entries pass
 * through a per-entry check first and a duplicate check second, and then the keys the game asks
 * for are compared with what was accepted. The component builder copies the result into the
 * components in launch order.
 */
#include "scenes/remote_services_builder.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/platform_services.h"
#include "scenes/asset_paths.h"
#include "state/firebase_analytics_handler.h"
#include "state/firebase_initializer.h"
#include "state/firebase_messaging_handler.h"
#include "state/plugin_manager.h"
#include "state/push_notification.h"
#include "state/remote_value_text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <set>
#include <string_view>

namespace scenes {

namespace {

// Every remote setting the game asks for.
constexpr std::array<const char*, 21> kGameKeys = {
    "BannerTopLeft",       "BannerTopRight",       "BannerBottomLeft",      "AdaptiveBanner",
    "TwoBanners",          "InterSelectBus",       "InterSelectWeather",    "InterLevelComplete",
    "InterNextClick",      "InterRestartClick",    "InterHomeClick",        "InterGamePause",
    "InterMMCutSceneEnd",  "InterInGameCutScene",  "InterUnderDelevopment", "RewardedVideoTryVehicle",
    "RewardedInterWeather", "RewaredIntroCutScene", "AppOpen",              "CheckInternet",
    "CoolDownTime"};

// Upper limit in bytes for the version text; the message logged for a bad appVersion repeats the
// number 64 and has to change with it.
constexpr std::size_t kMaxVersionLength = 64;

void Problem(const std::string& text) { engine::Log::Error(std::string(kRemoteSettingsFile) + ": " + text); }

// Gives nullopt both for a missing field and for one that is not text. Callers that treat these
// two cases differently must check contains() themselves, as the signUpMethod branch does.
std::optional<std::string> StringField(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Bool accepts exactly "True" or "False", so a default of "true" is rejected. Number accepts what
// RemoteValueText can parse, which keeps this check in step with that parser.
bool FitsType(const std::string& text, game::remoteData::Type type) {
  switch (type) {
    case game::remoteData::Type::Bool: return text == "True" || text == "False";
    case game::remoteData::Type::Number: return game::RemoteValueText::ParseNumber(text).has_value();
    case game::remoteData::Type::String: return true;
  }
  return false;
}

// One entry of "RemoteData", or nullopt (logged) when it cannot be used.
std::optional<game::remoteData> ReadEntry(const nlohmann::json& item, std::size_t index) {
  const std::string where = "RemoteData[" + std::to_string(index) + "] skipped: ";
  if (!item.is_object()) {
    Problem(where + "an entry must be an object");
    return std::nullopt;
  }
  game::remoteData entry;
  const std::optional<std::string> key = StringField(item, "key");
  if (!key || key->empty()) {
    Problem(where + "it needs a \"key\" text");
    return std::nullopt;
  }
  entry.key = *key;
  const std::optional<std::string> typeName = StringField(item, "Type");
  // A missing "Type", one that is not text and an unknown name all end up as nullopt here and
  // share one message.
  const auto type = typeName ? game::ParseRemoteTypeName(*typeName) : std::nullopt;
  if (!type) {
    Problem(where + "'" + entry.key + "' has an unknown \"Type\" (use String, Number or Bool)");
    return std::nullopt;
  }
  // Both type fields start out equal, so a fresh entry does not look as if its type had just been
  // changed.
  entry.valueType = entry._lastValueType = *type;
  const std::optional<std::string> defaultValue = StringField(item, "defaultvalue");
  if (!defaultValue) {
    Problem(where + "'" + entry.key + "' needs a \"defaultvalue\" text");
    return std::nullopt;
  }
  if (!FitsType(*defaultValue, *type)) {
    Problem(where + "the default '" + *defaultValue + "' of '" + entry.key + "' is not a " +
            game::RemoteTypeName(*type) + (*type == game::remoteData::Type::Bool ? " (write True or False)" : ""));
    return std::nullopt;
  }
  entry.defaultvalue = *defaultValue;
  // Until the values are loaded, lookups read this; the default unless the file says otherwise.
  entry.value = StringField(item, "value").value_or(entry.defaultvalue);
  return entry;
}

// Accepts 1 to 64 characters from '!' to '~', so "1.0" passes while "1.0 beta" fails on the space.
// Bytes of non-ASCII letters fail too, whether char is signed (they are negative) or unsigned
// (they are above 0x7e).
bool UsableVersion(const std::string& version) {
  if (version.empty() || version.size() > kMaxVersionLength) return false;
  for (char c : version)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

}  // namespace

RemoteServicesSettings ReadRemoteServicesSettings(const nlohmann::json& data) {
  RemoteServicesSettings settings;
  if (!data.is_object()) {
    Problem("the file must hold an object; every remote setting reads \"default\"");
    return settings;
  }

  auto list = data.find("RemoteData");
  if (list == data.end() || !list->is_array()) {
    Problem("\"RemoteData\" must be a list; every remote setting reads \"default\"");
  } else {
    // Holds the accepted keys in lower case, so keys that differ by case alone count as the same
    // setting.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::optional<game::remoteData> entry = ReadEntry((*list)[i], i);
      // A rejected entry does not reach the set, so a later valid entry with the same key is still
      // accepted.
      if (!entry) continue;
      // insert() reports false in second when the key was there already. The first entry wins:
      // after "CoolDownTime", an entry "cooldowntime" is logged and dropped.
      if (!seen.insert(game::RemoteValueText::Lower(entry->key)).second) {
        Problem("RemoteData[" + std::to_string(i) + "] skipped: '" + entry->key + "' is listed twice");
        continue;
      }
      settings.remoteData.push_back(std::move(*entry));
    }
    // Runs after the list has been read, so a key whose entry was rejected is reported here as
    // well as at the entry itself.
    for (const char* key : kGameKeys)
      if (!seen.contains(game::RemoteValueText::Lower(key)))
        Problem(std::string("no entry for '") + key + "'; it reads \"default\"");
  }

  // A section that is absent or not an object is passed over without a message and the defaults
  // stay.
  if (auto analytics = data.find("FirebaseAnalyticsHandler"); analytics != data.end() && analytics->is_object()) {
    // An absent method is normal and keeps the default quietly; one that is present but empty or
    // not text is logged.
    if (auto method = StringField(*analytics, "signUpMethod"); method && !method->empty())
      settings.signUpMethod = *method;
    else if (analytics->contains("signUpMethod"))
      Problem("FirebaseAnalyticsHandler.signUpMethod must be a text; keeping \"" + settings.signUpMethod + "\"");
  }
  if (auto messaging = data.find("FirebaseMessagingHandler"); messaging != data.end() && messaging->is_object()) {
    if (auto debug = messaging->find("DebugMode"); debug != messaging->end()) {
      if (debug->is_boolean())
        settings.messagingDebugMode = debug->get<bool>();
      else
        Problem("FirebaseMessagingHandler.DebugMode must be true or false; keeping false");
    }
    if (messaging->contains("appVersion")) {
      const std::optional<std::string> version = StringField(*messaging, "appVersion");
      if (version && UsableVersion(*version))
        settings.appVersion = *version;
      else
        Problem("FirebaseMessagingHandler.appVersion must be 1 to 64 printable characters without spaces; keeping \"" +
                settings.appVersion + "\"");
    }
  }
  return settings;
}

// When the file cannot be loaded, an empty object goes through the same reader. It then logs the
// missing "RemoteData" and returns the defaults: no entries, "Guest", debug off and version "1.0".
void AddRemoteServices(engine::GameObject& services) {
  std::optional<nlohmann::json> data = LoadDataFile(kRemoteSettingsFile);
  const RemoteServicesSettings settings =
      data ? ReadRemoteServicesSettings(*data) : ReadRemoteServicesSettings(nlohmann::json::object());

  services.AddComponent<game::FirebaseInitializer>();

  auto* analytics = services.AddComponent<game::FirebaseAnalyticsHandler>();
  analytics->signUpMethod = settings.signUpMethod;

  auto* messaging = services.AddComponent<game::FirebaseMessagingHandler>();
  const engine::PlatformServices* platform = engine::PlatformServices::Get();
  // Either source can switch debugging on, and the file cannot switch it off while the platform is
  // in debug mode. The pointer is tested because there may be no platform services.
  messaging->DebugMode = settings.messagingDebugMode || (platform && platform->debug());
  messaging->appVersion = settings.appVersion;

  auto* remote = services.AddComponent<game::FirebaseRemoteConfigHandler>();
  remote->RemoteData = settings.remoteData;

  services.AddComponent<game::PushNotification>();
  services.AddComponent<game::PluginManager>();
}

}  // namespace scenes
