/*
 * Registers the commands that list, store and check the game's saved preferences. `prefs` answers
 * the entries with their types, `set_pref` writes one, and `expect_pref` compares one with a
 * wanted value. Each command fetches the store anew through Prefs(), so the platform services must
 * exist when a command runs, not when it is registered. A refusal or a failed check leaves through
 * Driver::Fail; a successful write or check answers an empty object. The stored type counts as
 * well as the value: an expected int does not match a stored float.
 */
#include "app/driver.h"

#include "platform/services/platform_services.h"
#include "platform/services/prefs_store.h"

#include <cmath>
#include <limits>
#include <variant>

namespace app {

using Json = nlohmann::json;

namespace {

// `cmd` serves only to name the command in the failure message. The store belongs to the services,
// so the reference is for use within the command.
engine::PrefsStore& Prefs(const char* cmd) {
  engine::PlatformServices* s = engine::PlatformServices::Get();
  if (!s) Driver::Fail(std::string(cmd) + ": the game has no prefs store");
  return s->prefs();
}

// JSON has no infinity or NaN, so such a float is answered as its text. The last line takes what
// is neither int nor float to be a string; with another alternative in the variant, std::get would
// throw there.
Json ValueJson(const engine::PrefsStore::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return std::isfinite(*f) ? Json(*f) : Json(engine::PrefsStore::ValueText(v));
  return std::get<std::string>(v);
}

// Walks the entries one by one and returns a copy, which stays valid whatever the store does
// afterwards.
std::optional<engine::PrefsStore::Entry> Lookup(engine::PrefsStore& prefs, const std::string& key) {
  for (auto& e : prefs.Entries())
    if (e.key == key) return e;
  return std::nullopt;
}

std::string Describe(const std::optional<engine::PrefsStore::Entry>& e) {
  if (!e) return "absent";
  return std::string(engine::PrefsStore::TypeName(e->type)) + " " + engine::PrefsStore::ValueText(e->value);
}

}  // namespace

void RegisterPrefsCommands(Driver& driver) {
  driver.Register("prefs", [](const Json&) {
    Json keys = Json::object();
    for (const auto& e : Prefs("prefs").Entries())
      keys[e.key] = Json{{"type", engine::PrefsStore::TypeName(e.type)}, {"value", ValueJson(e.value)}};
    return Json{{"keys", keys}};
  });

  driver.Register("set_pref", [](const Json& c) {
    engine::PrefsStore& prefs = Prefs("set_pref");
    const std::string key = Driver::StringField(c, "key");
    if (key.empty()) Driver::Fail("set_pref: key must not be empty");
    std::string refusal;
    bool stored = false;
    // The fields are tried in the order int, float, string, and the first one present decides the
    // stored type.
    if (c.contains("int")) {
      const double v = Driver::NumberField(c, "int");
      // Checked while still a double, since casting one outside the int range is undefined: 3.5
      // fails the floor test and 2147483648 the upper bound.
      if (v != std::floor(v) || v < INT32_MIN || v > INT32_MAX) Driver::Fail("set_pref " + key + ": int must be a 32-bit whole number");
      stored = prefs.SetInt(key, static_cast<std::int32_t>(v), &refusal);
    } else if (c.contains("float")) {
      // A double beyond a float's range would be stored as infinity.
      const double v = Driver::NumberField(c, "float");
      if (std::fabs(v) > std::numeric_limits<float>::max())
        Driver::Fail("set_pref " + key + ": float " + Json(v).dump() + " is beyond a float's range");
      stored = prefs.SetFloat(key, static_cast<float>(v), &refusal);
    } else if (c.contains("string")) {
      stored = prefs.SetString(key, Driver::StringField(c, "string"), &refusal);
    } else {
      Driver::Fail("set_pref " + key + ": give one of int, float or string");
    }
    // The setters tell a refusal by returning false and give its reason in `refusal`.
    if (!stored) Driver::Fail("set_pref " + key + ": refused: " + refusal);
    return Json::object();
  });

  driver.Register("expect_pref", [](const Json& c) {
    engine::PrefsStore& prefs = Prefs("expect_pref");
    const std::string key = Driver::StringField(c, "key");
    const auto found = Lookup(prefs, key);
    auto fail = [&](const std::string& expected) {
      Driver::Fail("expect_pref " + key + ": expected " + expected + ", found " + Describe(found));
    };
    if (c.contains("absent")) {
      const bool absent = Driver::BoolField(c, "absent");
      // `absent: false` asks for the key to be present: with no entry found, false differs from
      // true and the check fails with "expected present".
      if (absent != !found.has_value()) fail(absent ? "absent" : "present");
    } else if (c.contains("int")) {
      const double v = Driver::NumberField(c, "int");
      const auto* i = found ? std::get_if<std::int32_t>(&found->value) : nullptr;
      // `i` is null both for a missing key and for another type. The compare is made as doubles,
      // so an expected 3.5 is not cut down to match a stored 3.
      if (!i || *i != v) fail("int " + Json(v).dump());
    } else if (c.contains("float")) {
      const double v = Driver::NumberField(c, "float");
      const auto* f = found ? std::get_if<float>(&found->value) : nullptr;
      // The tolerance is 0.0001 for values up to 1 and grows with the wanted value beyond that:
      // for 2000 it is 0.2. It absorbs the rounding of a double to a float, as with 0.1.
      if (!f || std::fabs(*f - v) > 1e-4 * std::max(1.0, std::fabs(v))) fail("float " + Json(v).dump());
    } else if (c.contains("string")) {
      const std::string v = Driver::StringField(c, "string");
      const auto* s = found ? std::get_if<std::string>(&found->value) : nullptr;
      if (!s || *s != v) fail("string " + Json(v).dump());
    } else {
      Driver::Fail("expect_pref " + key + ": give one of int, float, string or absent");
    }
    return Json::object();
  });
}

}  // namespace app
