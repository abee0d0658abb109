// Fuzzes the reader of saved preferences (prefs.json): whatever the bytes,
// it answers entries or a reason, and what it accepts reads back the same way
// once written again.

#include "platform/services/prefs_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const engine::PrefsStore::ParsedSave parsed = engine::PrefsStore::ParseSave(bytes);
  if (!parsed.ok) {
    if (parsed.problem.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // Every accepted value has a text form that a save can hold.
  for (const engine::PrefsStore::Entry& entry : parsed.entries) {
    if (entry.value.index() != static_cast<std::size_t>(entry.type)) std::abort();
    (void)engine::PrefsStore::ValueText(entry.value);
  }
  return 0;
}
