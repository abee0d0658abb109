// Every clip the sounds file lists has its WAV file in the sounds folder, in
// the format the window's mixer expects, and (music aside) exactly as long
// as listed, since headless runs time the game by the listed lengths.

#include "scenes/asset_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace {

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  double seconds = 0.0;
};

std::uint32_t Le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Reads the fmt and data chunks of a RIFF WAVE file.
std::optional<WavFormat> ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
    return std::nullopt;
  WavFormat f;
  std::uint32_t dataBytes = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const std::string id(reinterpret_cast<char*>(chunk), 4);
    const std::uint32_t size = Le(chunk + 4, 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      f.channels = static_cast<int>(Le(fmt + 2, 2));
      f.rate = static_cast<int>(Le(fmt + 4, 4));
      f.bits = static_cast<int>(Le(fmt + 14, 2));
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else {
      if (id == "data") dataBytes = size;
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  if (f.rate <= 0 || f.channels <= 0 || f.bits <= 0) return std::nullopt;
  f.seconds = static_cast<double>(dataBytes) / (f.rate * f.channels * (f.bits / 8));
  return f;
}

TEST(SoundFiles, EveryListedClipHasItsFile) {
  const std::optional<nlohmann::json> sounds = scenes::LoadDataFile(scenes::kSoundsFile);
  ASSERT_TRUE(sounds);
  int checked = 0;
  for (const char* list : {"clips", "music", "signVoices"}) {
    ASSERT_TRUE(sounds->contains(list)) << list;
    for (const nlohmann::json& entry : (*sounds)[list]) {
      const std::string clip = entry.at("clip").get<std::string>();
      const std::optional<WavFormat> wav = ReadWav(scenes::AssetPath("sounds/" + clip + ".wav"));
      ASSERT_TRUE(wav) << clip << ".wav is missing or not a WAV file";
      EXPECT_EQ(wav->channels, 1) << clip;
      EXPECT_EQ(wav->rate, 22050) << clip;
      EXPECT_EQ(wav->bits, 16) << clip;
      if (std::string(list) != "music") {
        EXPECT_NEAR(wav->seconds, entry.at("length").get<double>(), 0.001) << clip;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
