#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

// The JSON file a reward keeps in the data folder. A missing file reads as an
// empty object; a damaged one is logged, kept aside as <name>.damaged and read
// as empty, so the reward starts over instead of failing. Saves are atomic.
// Without a data folder nothing is read or written (the state lives for the run).
class RewardFile {
 public:
  RewardFile(std::filesystem::path dataDir, std::string fileName);

  nlohmann::json Load() const;
  bool Save(const nlohmann::json& state) const;

  bool HasFolder() const { return !dataDir_.empty(); }
  std::filesystem::path path() const { return dataDir_ / fileName_; }

 private:
  std::filesystem::path dataDir_;
  std::string fileName_;
};

// A number field of a saved state, or the fallback when absent or not a finite number.
double ReadNumber(const nlohmann::json& state, const char* key, double fallback);

}  // namespace engine
