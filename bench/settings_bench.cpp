#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace {

// One atomic flush (temporary file, fsync, rename, folder fsync) of a store of 100 keys of the
// three kinds. A key changes before each flush so that every iteration really writes.
void BM_SettingsFlush(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("shopfloor-bench-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    engine::SettingsStore store(dir / engine::SettingsStore::kFileName);
    for (int i = 0; i < 100; ++i) {
      const std::string key = "key_" + std::to_string(i);
      if (i % 3 == 0) store.SetInt(key, i * 7919);
      else if (i % 3 == 1) store.SetFloat(key, float(i) * 0.37f);
      else store.SetString(key, "2024-05-01T12:34:56.7890123Z value " + std::to_string(i));
    }
    int n = 0;
    for (auto _ : state) {
      store.SetInt("key_0", ++n);
      const engine::WriteResult result = store.Save();
      if (!result) state.SkipWithError(result.error.c_str());
    }
    state.counters["bytes"] = double(std::filesystem::file_size(store.file()));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
