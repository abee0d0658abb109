#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The saved-keys store as the game calls it: static reads and writes on the
// prefs store of the current engine's services. Without services (a bare unit
// test) reads answer their defaults and writes are dropped.
struct PlayerPrefs {
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void Save();
};

}  // namespace engine
