#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "core/data_manager.h"
#include "core/player_data_file.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/storage/data_folders.h"

namespace {

// One save of a player well into the game (all 38 market items unlocked), as every setter does
// it: serialise in field order, then the atomic write (temporary file, fsync, rename, folder
// fsync). The gold changes each time so every iteration really writes.
void BM_SavePlayerRecord(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("shopfloor-bench-record-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path previous = engine::DataFolders::Persistent();
  engine::DataFolders::SetPersistent(dir);
  engine::Log::SetStderr(false);
  {
    engine::Runtime runtime;
    auto* data = engine::GameObject::Create("DataManager")->AddComponent<Pelko::Runtime::DataManager>();
    data->playerData.level = 137;
    for (int i = 0; i < 38; ++i) data->playerData.unlockedItems.push_back("Market Item " + std::to_string(i));
    int gold = 0;
    for (auto _ : state) data->SetGold(++gold, true);
    state.counters["bytes"] = double(std::filesystem::file_size(data->filePath));
  }
  engine::Log::SetStderr(true);
  engine::DataFolders::SetPersistent(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond);

// The serialising half alone, to tell it from the disk's.
void BM_SerializePlayerRecord(benchmark::State& state) {
  Pelko::Runtime::PlayerData record;
  record.level = 137;
  for (int i = 0; i < 38; ++i) record.unlockedItems.push_back("Market Item " + std::to_string(i));
  for (auto _ : state) {
    ++record.gold;
    benchmark::DoNotOptimize(Pelko::Runtime::PlayerDataFile::Serialize(record));
  }
}
BENCHMARK(BM_SerializePlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
