// Reading the profile screens' contents (profile_scene.h).

#include "scenes/profile_scene.h"

#include "platform/core/log.h"
#include "scenes/asset_paths.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>
#include <string>

namespace scenes {

namespace {

using nlohmann::json;

// Four columns by three rows in the profile scene's grid. The message in ReadChoices spells the
// number out, so change both together.
constexpr std::size_t kMaxChoices = 12;  // what the screens' button grids hold
constexpr std::size_t kMaxSpriteLength = 64;
constexpr std::size_t kMaxLabelLength = 30;
constexpr std::size_t kMaxSceneNameLength = 64;

void Bad(const std::string& where, const std::string& what) {
  engine::Log::Error(std::string(kProfileFile) + ": " + where + ": " + what);
}

// The loop variable is unsigned because std::isalnum is undefined for negative values, which a
// plain char can hold for bytes above 0x7f.
bool IsSpriteName(const std::string& s) {
  if (s.empty() || s.size() > kMaxSpriteLength) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
  return true;
}

// Length is counted in bytes, so an accented letter in UTF-8 takes two of the thirty. Bytes from
// 0x80 up pass, which they would not as signed chars, being below 0x20. Empty text passes too; a
// caller that needs some must test for it.
bool IsShownText(const std::string& s, std::size_t maxLength) {
  if (s.size() > maxLength) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// The label is optional and stays empty when absent, but a label that is present and wrong drops
// the whole entry, picture included.
std::optional<ProfileChoice> ReadChoice(const json& entry, const std::string& where) {
  if (!entry.is_object() || !entry.contains("sprite") || !entry["sprite"].is_string() ||
      !IsSpriteName(entry["sprite"].get<std::string>())) {
    Bad(where, "'sprite' must be a sprite name of letters, digits, '_' or '-', at most 64; skipping it");
    return std::nullopt;
  }
  ProfileChoice choice{entry["sprite"].get<std::string>(), {}};
  if (entry.contains("label")) {
    if (!entry["label"].is_string() || !IsShownText(entry["label"].get<std::string>(), kMaxLabelLength)) {
      Bad(where, "'label' must be a text of one line, at most 30 characters; skipping it");
      return std::nullopt;
    }
    choice.label = entry["label"].get<std::string>();
  }
  return choice;
}

// The result is never empty as long as the built-in list is not, and the screens depend on that
// when they read the first entry.
std::vector<ProfileChoice> ReadChoices(const json& data, const char* key, std::vector<ProfileChoice> builtIn) {
  if (!data.contains(key) || !data[key].is_array()) {
    Bad(key, "expected a list; using the built-in one");
    return builtIn;
  }
  std::vector<ProfileChoice> choices;
  const json& list = data[key];
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Only accepted entries count towards the limit: two bad ones followed by twelve good ones
    // still give twelve choices and no message.
    if (choices.size() == kMaxChoices) {
      Bad(key, "more than 12 entries; the rest are left out");
      break;
    }
    if (std::optional<ProfileChoice> c = ReadChoice(list[i], std::string(key) + "[" + std::to_string(i) + "]"))
      choices.push_back(*c);
  }
  if (choices.empty()) {
    Bad(key, "no usable entry; using the built-in list");
    return builtIn;
  }
  return choices;
}

std::vector<ProfileChoice> BuiltInAvatars() {
  return {{"avatar_driver_1", "Sam"}, {"avatar_driver_2", "Alex"}, {"avatar_driver_3", "Robin"}};
}

std::vector<ProfileChoice> BuiltInCountries() {
  return {{"flag_canada", "Canada"}, {"flag_brazil", "Brazil"}, {"flag_japan", "Japan"}};
}

}  // namespace

ProfileSettings ReadProfileSettings(const json& data) {
  ProfileSettings settings;
  if (!data.is_object()) {
    Bad("file", "expected an object; using the built-in screens");
    settings.avatars = BuiltInAvatars();
    settings.countries = BuiltInCountries();
    return settings;
  }
  settings.avatars = ReadChoices(data, "avatars", BuiltInAvatars());
  settings.countries = ReadChoices(data, "countries", BuiltInCountries());
  // A missing name is accepted silently and keeps the default from ProfileSettings; only a name
  // that is present but unusable is logged.
  if (data.contains("nextSceneName")) {
    const json& name = data["nextSceneName"];
    if (name.is_string() && !name.get<std::string>().empty() &&
        IsShownText(name.get<std::string>(), kMaxSceneNameLength))
      settings.nextSceneName = name.get<std::string>();
    else
      Bad("nextSceneName", "must be a scene name of one line; going to \"MainMenu\"");
  }
  return settings;
}

// The file is read on the first call and the same object is returned from then on, so later edits
// to the file have no effect during the run. A failed load passes a null value on, which is not an
// object and therefore selects the built-in screens.
const ProfileSettings& ProfileData() {
  static const ProfileSettings settings = [] {
    const std::optional<json> file = LoadDataFile(kProfileFile);
    return ReadProfileSettings(file ? *file : json());
  }();
  return settings;
}

}  // namespace scenes
