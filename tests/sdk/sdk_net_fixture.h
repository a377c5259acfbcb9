/*
 * Gives each SDK test a private copy of the process-wide state (data folder, settings store,
 * clock, modules, event lists) and puts the former state back afterwards. A test edits the
 * settings, calls StartSdk() to put them in force, and moves time with Frames() or Seconds(),
 * which advance the manual clock and the runtime together. StepUntil() mixes such frames with
 * short real sleeps, for work done on other threads. Log lines are gathered in a vector that
 * LogCount() and Logged() search.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/network.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/time/clock.h"
#include "engine/vendors/event_log.h"
#include "engine/vendors/vendor_config.h"
#include "publisher_sdk/connectivity/internet_connection_controller.h"
#include "publisher_sdk/connectivity/no_internet_helper.h"
#include "publisher_sdk/feedback/feedback_report_controller.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/remote_config/remote_config_helper.h"
#include "publisher_sdk/sdk_modules.h"
#include "publisher_sdk/settings.h"

namespace Orvane::testing {

// The SDK's Firebase, connectivity and feedback parts on the real assets (templates, vendor
// defaults) in a fresh runtime: its own data folder, a manual wall clock moving with the
// frames, settings in memory, the SDK's real modules, and the vendor stand-ins answering on the
// next frame unless a test says otherwise.
class NetTest : public ::testing::Test {
 protected:
  // The old folders and modules are saved in the initialiser list, before the body replaces them.
  // The process id and the test name keep the folder apart from those of other tests and
  // processes.
  NetTest()
      : dataDir_(std::filesystem::temp_directory_path() /
                 ("shopfloor-sdk-net-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedPersistent_(engine::DataFolders::Persistent()),
        savedReadOnly_(engine::DataFolders::ReadOnly()),
        savedModules_(SdkModules::Get()),
        clock_(std::make_shared<engine::ManualClock>(std::chrono::sys_days{std::chrono::year{2024} / 6 / 3} +
                                                     std::chrono::hours{9})) {
    std::filesystem::remove_all(dataDir_);
    engine::DataFolders::SetPersistent(dataDir_);
    engine::DataFolders::SetReadOnly(SHOPFLOOR_ASSETS_DIR);
    engine::Resources::Clear();
    // Comes after SetPersistent(), so that the store opens in this test's folder.
    engine::SettingsStore::ReopenInstance();
    engine::Clock::Install(clock_);
    engine::MainThread::Drain();
    // Also clears the vendor overrides, so it has to run before the Configure() call below.
    ResetStatics();
    RegisterSdkComponents(engine::ComponentRegistry::Instance());
    SdkModules::Get() = SdkModules{};
    InstallSdkModules();
    Configure({{"firebase",
                {{"startDelaySeconds", 0},
                 {"installations", {{"delaySeconds", 0}}},
                 {"messaging", {{"delaySeconds", 0}}},
                 {"remoteConfig", {{"delaySeconds", 0}}}}},
               {"consent", {{"formRequired", false}, {"updateLatencySeconds", 0}}}});
    // The sink captures this object and writes to its vector, so the destructor has to remove it
    // before the members go.
    sink_ = engine::Log::AddSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });

    settings.isDebuggingEnabled = true;
    settings.isFirebaseRemoteConfigEnabled = true;
    settings.useEditorTestGroupSettingsOnBuild = true;
    settings.editorTestGroupID = 1;
    settings.testGroup1Settings.isInternetConnectionCheckEnabled = true;
    settings.testGroup2Settings.isInternetConnectionCheckEnabled = true;
    OrvaneLogger::SetLoggingEnabled(true);
    Settings::Replace(settings);
  }

  ~NetTest() override {
    // The runtime goes first, while the clock, folders and modules it ran with are still in place.
    // The queue is drained next, so that nothing its objects left there reaches the next test.
    runtime_.reset();
    engine::MainThread::Drain();
    engine::Log::RemoveSink(sink_);
    ResetStatics();
    OrvaneLogger::SetLoggingEnabled(false);
    SdkModules::Get() = savedModules_;
    Settings::Forget();
    engine::Clock::Install(nullptr);
    engine::SettingsStore::ReopenInstance();
    engine::DataFolders::SetPersistent(savedPersistent_);
    engine::DataFolders::SetReadOnly(savedReadOnly_);
    engine::Resources::Clear();
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing, which matters in
    // a destructor.
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Tests also call this between the cases of a loop. It drops the vendor overrides made in the
  // constructors, zero delays included, so a test that still needs them has to call Configure()
  // again.
  static void ResetStatics() {
    OrvaneSDKBehaviour::ClearStaticEvents();
    InternetConnectionController::OnInternetConnectionStatusChanged.Clear();
    FeedbackReportController::SetFeedbackReportPanelActive.Clear();
    RemoteConfigHelper::IsRemoteSuccessfullyFetched = false;
    NoInternetHelper::TestGroupId = nullptr;
    engine::Network::SetForcedOffline(false);
    engine::vendors::VendorConfig::Instance().ClearOverrides();
  }

  // A new process run in a fresh runtime; the data folder (and so the key-value store) stays.
  void Restart() {
    // Destroyed before the new runtime is made, so the two do not exist side by side.
    runtime_.reset();
    engine::MainThread::Drain();
    engine::SettingsStore::ReopenInstance();
    // Other static events and the vendor overrides stay until ResetStatics(), and the manual clock
    // keeps its time.
    OrvaneSDKBehaviour::ClearStaticEvents();
    runtime_ = std::make_unique<engine::Runtime>();
    log.clear();
  }

  static void Configure(const nlohmann::json& patch) { engine::vendors::VendorConfig::Instance().Override(patch); }

  // The SDK object as the initializer makes it, with the settings as they stand.
  OrvaneSDKBehaviour* StartSdk() {
    // Done before the component is added, so that it finds the current settings from the start.
    Settings::Replace(settings);
    return engine::GameObject::Create("OrvaneSDK")->AddComponent<OrvaneSDKBehaviour>();
  }

  // Frames of 1/60 s, the wall clock moving with them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock moves before the step, so code run in a frame already sees that frame's time.
      // The cast drops the part of 1/60 s that is smaller than a clock tick.
      clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(1.0 / 60)));
      runtime_->Step(1.0 / 60);
    }
  }
  // Rounds to the nearest frame: 1.2 s gives 72.5, cut to 72. Without the half, a product just
  // below a whole number would lose a frame.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps frames until the condition holds, for at most a few seconds of real time: for answers
  // that come from the HTTP worker.
  bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // The limit is real time, since the manual clock moves with the frames and says nothing about
    // how long a worker has had.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      // Gives other threads time to run. Each pass sleeps about 1 ms but moves the game on by
      // almost 17 ms, so game time runs ahead of real time during a wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  engine::ManualClock& clock() { return *clock_; }
  engine::Runtime& runtime() { return *runtime_; }

  std::vector<std::string> EventNames(engine::vendors::EventSink sink) const {
    std::vector<std::string> names;
    for (auto& record : engine::vendors::EventLog::Records())
      if (record["sink"] == engine::vendors::EventSinkName(sink)) names.push_back(record["name"]);
    return names;
  }
  std::vector<nlohmann::json> Events(engine::vendors::EventSink sink, const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& record : engine::vendors::EventLog::Records())
      if (record["sink"] == engine::vendors::EventSinkName(sink) && record["name"] == name) out.push_back(record);
    return out;
  }
  // Counts lines, not occurrences: a line holding the fragment twice counts once.
  size_t LogCount(const std::string& fragment) const {
    return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
  bool Logged(const std::string& fragment) const { return LogCount(fragment) > 0; }

  // The test's own copy. A change here has no effect until Settings::Replace() is called again.
  Settings settings;
  std::vector<std::string> log;

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path savedPersistent_, savedReadOnly_;
  SdkModules savedModules_;
  std::shared_ptr<engine::ManualClock> clock_;
  int sink_ = 0;

 protected:
  // Exists before the constructor body runs, so it is there for the first frame without a call to
  // Restart().
  std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
};

}  // namespace Orvane::testing
