/*
 * Static calls forward to the prefs store of the current engine's services, found anew on each
 * call; with no services, reads give the passed default and writes do nothing.
 */
#include "platform/services/player_prefs.h"

#include "platform/services/platform_services.h"
#include "platform/services/prefs_store.h"

namespace engine {

namespace {
// Nothing is cached here, so a call made after the services have gone gets null, not an old
// pointer.
PrefsStore* Store() {
  PlatformServices* s = PlatformServices::Get();
  return s ? &s->prefs() : nullptr;
}
}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t d) { return Store() ? Store()->GetInt(key, d) : d; }
float PlayerPrefs::GetFloat(std::string_view key, float d) { return Store() ? Store()->GetFloat(key, d) : d; }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
  return Store() ? Store()->GetString(key, d) : std::string(d);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t v) {
  if (PrefsStore* s = Store()) s->SetInt(key, v);
}
void PlayerPrefs::SetFloat(std::string_view key, float v) {
  if (PrefsStore* s = Store()) s->SetFloat(key, v);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view v) {
  if (PrefsStore* s = Store()) s->SetString(key, v);
}
// Without a store no key exists, which agrees with the reads giving their defaults.
bool PlayerPrefs::HasKey(std::string_view key) { return Store() && Store()->HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PrefsStore* s = Store()) s->DeleteKey(key);
}
// The store's success result is dropped here; a failure shows only in the store's log.
void PlayerPrefs::Save() {
  if (PrefsStore* s = Store()) s->Save();
}

}  // namespace engine
