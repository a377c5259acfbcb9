/*
 * Runs the game scene's start-up as a single routine. Each step awaits one manager before the next
 * begins, so a manager can build on those ahead of it. One that never reports ready holds up
 * everything after it, including the closing of the loading screen.
 */
#include "core/start_up/loader.h"

#include <cstdio>

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/remote_manager.h"
#include "core/start_up/pelko_core.h"
#include "core/start_up/startup_manager.h"
#include "core/sub_game_seam.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/platform/process_clock.h"
#include "engine/runtime.h"

namespace Pelko::Runtime {
namespace {

// Each manager's own Init, through its WaitInit; a manager missing from the scene is logged and
// skipped, so the rest still start.
template <class T>
engine::Routine Step(const char* name) {
  T* manager = T::Instance();
  if (!manager) {
    engine::Log::Error(std::string("Loader: no ") + name + " in the game scene");
    co_return;
  }
  // The callback holds a Ref instead of the raw pointer, so Init is skipped if the manager is gone
  // by the time it runs.
  engine::Ref<T> ref(manager);
  co_await manager->WaitInit([ref] {
    if (ref) ref->Init();
  });
}

}  // namespace

void Loader::Reflect(engine::FieldVisitor& v) {
  v.Field("screens", screens);
  v.Field("laterManagers", laterManagers);
}

void Loader::Start() { StartRoutine(Run()); }

engine::Routine Loader::Run() {
  engine::Runtime::Current().time().SetTargetFrameRate(kTargetFrameRate);
  if (screens) screens->CloseAllPanels();
  // Gets an empty action, so no Init is called from here, unlike in the steps below. A missing
  // data manager is passed over without a log line.
  if (DataManager* data = DataManager::Instance()) co_await data->WaitInit({});
  co_await Step<RemoteManager>("RemoteManager");
  co_await Step<AudioManager>("AudioManager");
  co_await Step<LevelManager>("LevelManager");
  co_await Step<GameManager>("GameManager");
  for (const auto& later : laterManagers) {
    // The list holds plain components, so the cast finds the interface; an empty entry, or one
    // that does not implement it, is skipped.
    auto* manager = dynamic_cast<IStartupManager*>(later.get());
    if (manager) co_await manager->WaitInitStep();
  }
  co_await engine::WaitForSeconds(kCloseDelaySeconds);
  if (PelkoSdk::PelkoCore* core = PelkoSdk::PelkoCore::instance()) core->CloseLoadingScreen();
  // The time is logged only when a sub-game is present by now, and it includes the 0.2 s close
  // delay.
  if (ISubGame::Current()) {
    char line[64];
    std::snprintf(line, sizeof line, "First playable after %.0f ms", engine::ProcessClock::MillisecondsSinceStart());
    engine::Log::Info(line);
  }
}

}  // namespace Pelko::Runtime
