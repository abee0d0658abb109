/*
 * Turns a settings JSON into an AppSettings, falling back value by value. FromJson starts from the
 * defaults and lets a Reader overwrite each member that is present and valid; nested sections get
 * their own Reader through Child. Log lines carry the source name plus the section, so a bad entry
 * can be located. The static checks at the end decide which texts are accepted.
 */
#include "state/app_settings.h"

#include "platform/core/log.h"
#include "platform/services/linux_os_services.h"

#include <cmath>
#include <functional>

namespace game {

namespace {

// Reads one member when it is there and passes the check; otherwise logs and
// leaves the default.
class Reader {
 public:
  // Only a reference to the JSON is kept, so the object must outlive the Reader.
  Reader(const nlohmann::json& object, std::string source) : object_(object), source_(std::move(source)) {}

  void Bool(const char* key, bool& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Bad(key, "true or false");
    }
  }

  void Int(const char* key, int& out, int min, int max) {
    if (const nlohmann::json* v = Find(key)) {
      // The value is compared as a long long before the conversion to int, so a number too large
      // for int is refused instead of being cut down to one that fits.
      if (v->is_number_integer() && v->get<long long>() >= min && v->get<long long>() <= max)
        out = v->get<int>();
      else
        Bad(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
  }

  void Seconds(const char* key, float& out) {
    if (const nlohmann::json* v = Find(key)) {
      // Anything that is not a number becomes -1, which the test below rejects, so one branch
      // handles both wrong types and wrong ranges.
      const double d = v->is_number() ? v->get<double>() : -1.0;
      if (std::isfinite(d) && d > 0.0 && d <= 3600.0)
        out = static_cast<float>(d);
      else
        Bad(key, "a number of seconds above 0 and at most 3600");
    }
  }

  void Text(const char* key, std::string& out, const std::function<bool(std::string_view)>& valid,
            const char* expected) {
    if (const nlohmann::json* v = Find(key)) {
      // The string test runs first, so the check is never called on another type.
      if (v->is_string() && valid(v->get_ref<const std::string&>()))
        out = v->get<std::string>();
      else
        Bad(key, expected);
    }
  }

  // A nested object, or an empty one (logged) when the member is not an object.
  Reader Child(const char* key) {
    // Static because the returned Reader refers to it after this call ends. Lookups in it find
    // nothing, so the whole section keeps its defaults without further log lines.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_object()) return Reader(*v, source_ + " " + key);
      Bad(key, "an object");
    }
    return Reader(kEmpty, source_ + " " + key);
  }

 private:
  // Returns null for a missing member, which callers pass over silently; only a member that is
  // present but wrong is logged.
  const nlohmann::json* Find(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  void Bad(const char* key, const std::string& expected) const {
    engine::Log::Error(source_ + ": \"" + key + "\" must be " + expected + "; keeping the built-in value");
  }

  const nlohmann::json& object_;
  std::string source_;
};

// The length is counted in bytes, and bytes from 0x80 up pass, so UTF-8 names are accepted while
// control characters are not.
bool IsPrintableName(std::string_view text) {
  if (text.empty() || text.size() > 200) return false;
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

AppSettings AppSettings::FromJson(const nlohmann::json& data, std::string_view source) {
  AppSettings s;
  if (!data.is_object()) {
    engine::Log::Error(std::string(source) + ": expected an object of settings; using the built-in settings");
    return s;
  }
  Reader root(data, std::string(source));
  root.Text("productName", s.productName, IsPrintableName, "a name of printable characters");
  root.Text("packageIdentifier", s.packageIdentifier, IsPackageIdentifier,
            "a package identifier such as org.example.game");
  root.Text("appVersion", s.appVersion, IsPrintableName, "a version text");
  root.Text("storePageLink", s.storePageLink, IsStoreLink, "an https link");

  Reader review = root.Child("review");
  review.Bool("showFakeReviewDialogue", s.review.showFakeReviewDialogue);
  review.Bool("showInappReview", s.review.showInappReview);
  review.Bool("forceReview", s.review.forceReview);
  review.Bool("autoFetchTitle", s.review.autoFetchTitle);
  review.Int("starCount", s.review.starCount, 1, kMaxStars);
  // starCount must be read before this line, because its final value is the upper limit here.
  review.Int("minimumAllowedStarsLimit", s.review.minimumAllowedStarsLimit, 1, s.review.starCount);
  review.Text(
      "iosAppStoreId", s.review.iosAppStoreId, [](std::string_view t) { return t.size() <= 200; }, "a text");
  review.Text("sadClip", s.review.sadClip, IsAssetName, "a clip name");
  review.Text("happyClip", s.review.happyClip, IsAssetName, "a clip name");
  review.Text("clickClip", s.review.clickClip, IsAssetName, "a clip name");
  review.Text("openDialogClip", s.review.openDialogClip, IsAssetName, "a clip name");

  // The default minimum can still be too high: with starCount 3 and no minimum in the file, the
  // built-in 4 stays and is lowered to 3 here.
  if (s.review.minimumAllowedStarsLimit > s.review.starCount) {
    engine::Log::Error(std::string(source) + ": the minimum good rating is above the number of stars; using " +
                       std::to_string(s.review.starCount));
    s.review.minimumAllowedStarsLimit = s.review.starCount;
  }

  root.Child("update").Bool("forceUpdate", s.update.forceUpdate);
  root.Child("connectivity").Seconds("checkInterval", s.connectivity.checkInterval);
  return s;
}

bool AppSettings::IsStoreLink(std::string_view link) {
  return link.starts_with("https://") && engine::LinuxOsServices::IsOpenableUrl(link);
}

// Walks the text once, tracking whether the next character opens a segment. "org.busgame.drive"
// passes with three segments, while "game" fails for having only one.
bool AppSettings::IsPackageIdentifier(std::string_view identifier) {
  if (identifier.empty() || identifier.size() > 255) return false;
  bool segmentStart = true;
  int segments = 1;
  for (char c : identifier) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      // A dot where a segment should begin means an empty segment, as in ".org" or "org..game".
      if (segmentStart) return false;
      segmentStart = true;
      ++segments;
    } else if (segmentStart) {
      if (!letter) return false;
      segmentStart = false;
    } else if (!letter && !digit && c != '_') {
      return false;
    }
  }
  // Still waiting for a segment here means the text ended in a dot, as "org." does.
  return !segmentStart && segments >= 2;
}

// Leaving out '.' and '/' keeps extensions and folders out of the name.
bool AppSettings::IsAssetName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace game
