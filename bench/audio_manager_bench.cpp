#include <benchmark/benchmark.h>

#include "core/audio_manager.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"

namespace {

// The audio manager's part of start-up: its sources and the three sound libraries, read from
// the generated sounds (about 6 MB of WAV files), in a fresh runtime each time.
void BM_AudioManagerInit(benchmark::State& state) {
  engine::Log::SetStderr(false);
  for (auto _ : state) {
    engine::Runtime runtime;
    auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<Pelko::Runtime::AudioManager>();
    audio->Init();
    benchmark::DoNotOptimize(audio->sfxLibrary.groupDictionary.size());
  }
  engine::Log::SetStderr(true);
}
BENCHMARK(BM_AudioManagerInit)->Unit(benchmark::kMillisecond);

}  // namespace
