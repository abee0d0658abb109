#include "platform/services/prefs_store.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch data folder for one benchmark run, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "prefs_store_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// 200 keys shaped like the game's: mostly ints, some volumes, a few texts.
void Fill200(engine::PrefsStore& store) {
  for (int i = 0; i < 140; ++i) store.SetInt("Vehicle" + std::to_string(i), i % 2);
  for (int i = 0; i < 40; ++i) store.SetFloat("Volume" + std::to_string(i), 0.7f + 0.001f * static_cast<float>(i));
  for (int i = 0; i < 20; ++i) store.SetString("Text" + std::to_string(i), "value of text entry " + std::to_string(i));
}

// One full atomic save (serialise, write, fsync, backup link, rename, folder
// fsync) after a change of one key.
void BM_PrefsStoreSave200Keys(benchmark::State& state) {
  ScratchDir dir;
  engine::PrefsStore store([](int, const std::string&) {});
  store.Open(dir.Path());
  Fill200(store);
  store.Save();
  int cash = 0;
  for (auto _ : state) {
    store.SetInt("Vehicle0", ++cash);
    benchmark::DoNotOptimize(store.Save());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(store.Size()));
}
BENCHMARK(BM_PrefsStoreSave200Keys)->Unit(benchmark::kMicrosecond);

// Loading the same store from disk.
void BM_PrefsStoreOpen200Keys(benchmark::State& state) {
  ScratchDir dir;
  {
    engine::PrefsStore store([](int, const std::string&) {});
    store.Open(dir.Path());
    Fill200(store);
    store.Save();
  }
  for (auto _ : state) {
    engine::PrefsStore store([](int, const std::string&) {});
    benchmark::DoNotOptimize(store.Open(dir.Path()));
  }
}
BENCHMARK(BM_PrefsStoreOpen200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
