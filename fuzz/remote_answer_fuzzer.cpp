// Fuzzes what a remote-settings answer goes through: the body's parse into
// key and value texts, then the type checks the settings handler applies to
// each value.

#include "platform/services/remote_config_source.h"
#include "state/remote_value_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const engine::RemoteSourceAnswer answer = engine::RemoteConfigSource::ParseValues(body, "fuzz");
  if (!answer.ok) {
    if (answer.error.empty() || !answer.values.empty()) std::abort();
    return 0;
  }
  for (const auto& [key, value] : answer.values) {
    (void)game::RemoteValueText::ParseBool(value);
    if (const auto number = game::RemoteValueText::ParseNumber(value)) {
      if (!std::isfinite(*number)) std::abort();  // no non-finite number gets stored
      (void)game::RemoteValueText::NumberText(*number);
    }
    (void)game::RemoteValueText::Trim(value);
    (void)game::RemoteValueText::Lower(key);
  }
  return 0;
}
