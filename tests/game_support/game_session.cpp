/*
 * Runs the game in a simulator on behalf of a test: it makes a run, seeds its data folder, boots
 * it, and then drives it by taps and by waiting for conditions. Prepare or Start must come before
 * any method that uses the simulator, since there is none until then. Settings, vendor
 * configuration, localization, resources and SDK events are shared by the whole process, so they
 * are reset around runs to keep one session's state out of the next.
 */
#include "game_support/game_session.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/ads_helper.h"
#include "core/game_manager.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/localization/localization.h"
#include "engine/scene/find.h"
#include "engine/storage/settings_store.h"
#include "publisher_sdk/compliance/orvane_review_system.h"
#include "engine/vendors/vendor_config.h"
#include "framework/sub_game/sub_game.h"
#include "game/game_modules.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/orvane_sdk_initializer.h"

namespace game_test {
namespace {

// The lambda runs only when the static is first initialised, so the components enter the shared
// registry once, however many sessions the process makes.
void RegisterGameOnce() {
  static const bool registered = [] {
    shopfloor::RegisterGameComponents(engine::ComponentRegistry::Instance());
    return true;
  }();
  (void)registered;
}

// Copies the regular files directly inside the folder, overwriting those already there, and leaves
// subfolders out. With the error_code a source folder that does not exist gives an empty loop
// instead of an exception.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(from, ec))
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                                            std::filesystem::copy_options::overwrite_existing, ec);
}

// Into the run's own settings file: the store itself opens the data folder only once booted.
void MarkSetting(const std::filesystem::path& dataDir, const char* key) {
  const std::filesystem::path file = dataDir / engine::SettingsStore::kFileName;
  nlohmann::json settings = nlohmann::json::object();
  // Parsing with exceptions off turns malformed JSON into a discarded value. That is not an
  // object, so the next line starts afresh with an empty one, while the keys of a readable file
  // are kept.
  if (std::ifstream in(file); in) settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object()) settings = nlohmann::json::object();
  settings[key] = 1;
  std::ofstream(file) << settings.dump(2);
}

}  // namespace

GameSession::GameSession() {
  RegisterGameOnce();
  engine::vendors::VendorConfig::Instance().Override(
      {{"justtrack", {{"testGroup", {{"latencySeconds", 0}}}}}, {"consent", {{"formRequired", false}}}});
}

GameSession::~GameSession() {
  // The simulator goes first, so that the run is torn down while the settings, events and
  // resources it uses are still in place.
  sim_.reset();
  engine::vendors::VendorConfig::Instance().ClearOverrides();
  Orvane::OrvaneSDKBehaviour::ClearStaticEvents();
  engine::SettingsStore::ReopenInstance();
  engine::Resources::Clear();
  if (!carried_.empty()) std::filesystem::remove_all(carried_);
}

engine::Simulator& GameSession::Prepare(engine::LaunchOptions launch) {
  engine::SimulatorOptions options;
  options.scenes = shopfloor::GameScenes();
  options.atProcessStart = {Orvane::OrvaneSDKInitializer::Run};
  options.launch = launch;
  sim_ = std::make_unique<engine::Simulator>(std::move(options));
  // carried_ is empty until the first Restart; after that every new run begins with the files it
  // holds.
  if (!carried_.empty()) CopyFolder(carried_, sim_->dataDir());
  return *sim_;
}

engine::Simulator& GameSession::Start(engine::LaunchOptions launch) {
  // A run that is prepared but not booted is kept along with its files and launch options, so
  // launch counts here only when a new run has to be made.
  if (!sim_ || sim_->booted()) Prepare(launch);
  // The marks need the data folder, so they come after Prepare, and they have to be in the file
  // before the store is reopened and the game boots.
  if (characterCreated) MarkSetting(sim_->dataDir(), Pelko::Runtime::GameManager::kCharacterCreatedKey);
  if (reviewShown) MarkSetting(sim_->dataDir(), Orvane::OrvaneReviewSystem::kReviewWasShownKey);
  // Each run reads its own data folder's settings, as a new process would.
  engine::SettingsStore::ReopenInstance();
  engine::Localization::Reload();
  engine::vendors::VendorConfig::Instance().Reload();
  sim_->Boot();
  return *sim_;
}

engine::Simulator& GameSession::Restart(engine::LaunchOptions launch) {
  // Settings still held in memory must reach the file before the folder is copied, or the next run
  // would miss them.
  engine::SettingsStore::Instance().Save();
  if (carried_.empty())
    carried_ = std::filesystem::temp_directory_path() / ("shopfloor-restart-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
  // The process id and this object's address keep the folder apart from those of other sessions,
  // and later restarts use it again.
  std::filesystem::create_directories(carried_);
  // The copy has to be made while the old simulator still exists, because the folder's path comes
  // from it.
  CopyFolder(sim_->dataDir(), carried_);
  sim_.reset();
  Orvane::OrvaneSDKBehaviour::ClearStaticEvents();
  engine::Resources::Clear();
  // Prepare fills the new data folder from carried_, and Start then finds this run unbooted and
  // boots it.
  Prepare(launch);
  return Start(launch);
}

bool GameSession::RunToFirstPlayable(double seconds) {
  return sim_->RunUntil([this] { return sim_->log().Contains("First playable after"); }, seconds);
}

bool GameSession::AwaitRewardedAd(double seconds) {
  return sim_->RunUntil([] { return Pelko::Runtime::AdsHelper::IsRewardedAdReady(); }, seconds);
}

bool GameSession::StartLevel() {
  if (!sim_->Tap("PlayButton")) return false;
  return sim_->RunUntil(
      [] {
        const auto* sub = Pelko::Runtime::SubGame::current();
        return sub && sub->state == Pelko::Runtime::SubGame::State::play;
      },
      2);
}

bool GameSession::VisitMetaStore() {
  if (!sim_->Tap("MetaStoreButton")) return false;
  if (!sim_->RunUntil([] { return engine::FindGameObject("Meta Store Canvas") != nullptr; }, 2)) return false;
  if (!sim_->Tap("Close Button")) return false;
  return sim_->RunUntil([] { return engine::FindGameObject("Meta Store Canvas") == nullptr; }, 2);
}

void GameSession::WriteDataFile(const std::string& name, const std::string& text) {
  std::ofstream(sim_->dataDir() / name) << text;
}

std::string GameSession::ReadDataFile(const std::string& name) const {
  return sim_->ReadDataFile(name).value_or("");
}

}  // namespace game_test
