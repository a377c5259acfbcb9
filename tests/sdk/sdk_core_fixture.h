/*
 * Gives each SDK test a runtime of its own, with data folders, wall clock, Firebase, connectivity
 * and ad providers replaced. Much of this is process-wide state, so the constructor saves what it
 * swaps and the destructor puts it back. A test adjusts the settings member, calls StartSdk or
 * StartSdkWithConsent, moves time with Frames or Seconds, and then looks at the calls the fakes
 * recorded, the captured log and the event log. Lines marked "[journal]" put steps taken by
 * different objects into one common order.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/vendors/event_log.h"
#include "engine/vendors/justtrack/just_track_settings.h"
#include "engine/vendors/vendor_config.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/sdk_modules.h"
#include "publisher_sdk/settings.h"
#include "sdk/sdk_ads_test_provider.h"

namespace Orvane::testing {

// Writes "[journal] <entry>" when it wakes, so templates the SDK copies show up in the log order.
class SdkJournalProbe : public engine::Component {
 public:
  // Makes entry part of the component's serialised data, so each template can carry its own text.
  void Reflect(engine::FieldVisitor& v) override { v.Field("entry", entry); }
  // The entry has to be filled in before the object wakes; one set later leaves a journal line
  // with no name.
  void Awake() override { engine::Log::Info("[journal] " + entry); }
  std::string entry;
};

// The Firebase manager as far as the SDK object and the facade speak to it: records the calls.
class FakeFirebase : public IFirebaseManager {
 public:
  // The accessors return references to the members below, so the SDK can store its handlers
  // through them and a test can then call the same member to play Firebase's part.
  std::function<void(bool)>& OnInitialized() override { return onInitialized; }
  std::function<void(const std::string&)>& OnFirebaseInstallationTokenReceived() override { return onToken; }
  std::function<void(const RemoteConfigParameters*)>& OnRemoteConfigFetched() override { return onFetched; }
  TokenHandler& OnFirebaseTokenReceived() override { return onMessagingToken; }
  MessageHandler& OnFirebaseMessageReceived() override { return onMessage; }
  // Records the request and reports nothing back: a test that needs Firebase to be ready calls
  // onInitialized itself.
  void InitializeFirebase(bool remoteConfig) override {
    engine::Log::Info("[journal] firebase");
    calls.push_back(std::string("InitializeFirebase ") + (remoteConfig ? "remote" : "local"));
  }
  std::string GetFirebaseInstallationToken() override { return "installation-token"; }
  void LogLevelProgressionEvent(BasicGameProgressionAction action, const std::string& levelText) override {
    calls.push_back(std::string("LevelProgression ") + BasicGameProgressionActionName(action) + " " + levelText);
  }
  void LogLevelCompleteEventForUA(const std::string& name) override { calls.push_back("LevelCompleteForUA " + name); }
  void LogJustTrackAttributionEvent(const UserAttributionData& data) override {
    // Only the network name is kept, so a test can't see the other attribution fields here.
    calls.push_back("Attribution " + data.NetworkName);
  }
  void SetCrashlyticsExternalUserId(const std::string& id) override { calls.push_back("CrashUser " + id); }
  void LogTestGroupIDEvent(int group) override { calls.push_back("TestGroup " + std::to_string(group)); }
  void LogAdImpressionEventForIronsource(const engine::vendors::ironsource::ImpressionData&, double revenue) override {
    // std::to_string writes six decimals, so a revenue of 0.25 is recorded as "Impression
    // 0.250000".
    calls.push_back("Impression " + std::to_string(revenue));
  }
  void UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData&) override {
    // Notes only whether parameters were passed; null is recorded as "none".
    calls.push_back(std::string("UpdateCooldown ") + (parameters ? "parameters" : "none"));
  }

  // Empty until someone assigns them; calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(bool)> onInitialized;
  std::function<void(const std::string&)> onToken;
  std::function<void(const RemoteConfigParameters*)> onFetched;
  TokenHandler onMessagingToken;
  MessageHandler onMessage;
  std::vector<std::string> calls;
};

class FakeConnectivity : public IInternetConnectionController {
 public:
  // Counted apart from ordinary checks, and logged, so that its place among the start-up steps can
  // be tested. Neither kind of check raises a status event.
  void CheckInternetOnInitialization() override {
    engine::Log::Info("[journal] connectivity check");
    ++initialChecks;
  }
  void CheckInternetConnection() override { ++checks; }
  bool IsInternetConnected() override { return true; }
  int initialChecks = 0, checks = 0;
};

// A run of the SDK in a fresh runtime: its own data folder, a manual wall clock, settings in
// memory, the vendor stand-ins answering at once unless a test says otherwise, fakes for the
// modules other parts build, and the test ad providers behind the provider seam.
class SdkTest : public ::testing::Test {
 protected:
  // Derived from the path of this header, so the tests need the source tree in place when they
  // run.
  static inline const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

  // The folder name joins process id and test name, so tests running in parallel processes don't
  // share data.
  SdkTest()
      : dataDir_(std::filesystem::temp_directory_path() /
                 ("shopfloor-sdk-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedPersistent_(engine::DataFolders::Persistent()),
        savedReadOnly_(engine::DataFolders::ReadOnly()),
        savedModules_(SdkModules::Get()),
        clock_(std::make_shared<engine::ManualClock>(std::chrono::sys_days{std::chrono::year{2024} / 6 / 3} +
                                                     std::chrono::hours{9})) {
    // A folder left behind by an earlier process with the same id would bring old settings and
    // events into this run.
    std::filesystem::remove_all(dataDir_);
    engine::DataFolders::SetPersistent(dataDir_);
    engine::DataFolders::SetReadOnly(kData);
    engine::Resources::Clear();
    // Comes after the folder switch, so the store opens in the test's own folder and not in the
    // one in use before.
    engine::SettingsStore::ReopenInstance();
    engine::Clock::Install(clock_);
    engine::ComponentRegistry::Instance().Add<SdkJournalProbe>("SdkJournalProbe");
    engine::vendors::VendorConfig::Instance().ClearOverrides();
    engine::vendors::justtrack::JustTrackSettings::Forget();
    OrvaneSDKBehaviour::ClearStaticEvents();
    // The sink captures this fixture, so the destructor has to remove it before log is destroyed.
    journalSink_ = engine::Log::AddSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });

    settings.justTrackAndroidToken = "jt-token-under-test";
    settings.facebookAppID = "fb-app-under-test";
    settings.facebookClientToken = "fb-client-token-under-test";
    settings.ironsourceSettings.AppIdAndroid = "ironsource-app-under-test";
    settings.isDebuggingEnabled = true;
    settings.privacyPolicyUrl = "https://legal.example/data_privacy_EN_1.3_latest.html";
    settings.termsOfServiceUrl = "https://legal.example/terms_of_service_EN_1.3_latest.html";

    SdkModules& modules = SdkModules::Get();
    // Clears every module first, so nothing installed earlier remains beside the three set below.
    modules = SdkModules{};
    // The fakes belong to the fixture, and the SDK gets plain pointers to them. They outlive it
    // because the destructor ends the runtime first.
    modules.firebaseManager = [this](engine::GameObject*) { return &firebase; };
    modules.internetConnectionController = [this] { return &connectivity; };
    modules.addAdProviders = [this](engine::GameObject& sdkObject) {
      engine::Log::Info("[journal] ad providers");
      ironsource = sdkObject.AddComponent<TestAdProvider>("IronSource");
      admob = sdkObject.AddComponent<TestAdProvider>("AdMob");
      ++providerCreations;
      return AdProviders{ironsource, admob};
    };
  }

  ~SdkTest() override {
    // Goes first: components being torn down may still log or reach for modules, settings and
    // clock, all of which are in place until the lines below.
    runtime_.reset();
    engine::Log::RemoveSink(journalSink_);
    OrvaneSDKBehaviour::ClearStaticEvents();
    OrvaneLogger::SetLoggingEnabled(false);
    SdkModules::Get() = savedModules_;
    Settings::Forget();
    engine::vendors::VendorConfig::Instance().ClearOverrides();
    engine::vendors::justtrack::JustTrackSettings::Forget();
    engine::Clock::Install(nullptr);
    engine::SettingsStore::ReopenInstance();
    engine::DataFolders::SetPersistent(savedPersistent_);
    engine::DataFolders::SetReadOnly(savedReadOnly_);
    engine::Resources::Clear();
    // The overload with an error code doesn't throw on a file system error; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // A new run in a fresh runtime (the data folder stays).
  void NewRun() {
    // The old runtime is ended before the new one is built; a plain assignment would build the new
    // one first and have two alive at once.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    // The log and the creation count start over, while calls and counters in the fakes keep adding
    // up across runs.
    log.clear();
    providerCreations = 0;
  }

  static void Configure(const nlohmann::json& patch) { engine::vendors::VendorConfig::Instance().Override(patch); }

  // Creates the SDK object with the settings as they stand.
  OrvaneSDKBehaviour* StartSdk() {
    // Done before the component is added, so the SDK can't start on older settings.
    Settings::Replace(settings);
    engine::GameObject* object = engine::GameObject::Create("OrvaneSDK");
    return object->AddComponent<OrvaneSDKBehaviour>();
  }
  // Starts it and runs until the test group is known and the consent step is over.
  OrvaneSDKBehaviour* StartSdkWithConsent() {
    // Has to precede StartSdk, or the consent form could still be asked for. The half second that
    // follows is 30 frames.
    Configure({{"consent", {{"formRequired", false}}}});
    OrvaneSDKBehaviour* sdk = StartSdk();
    Seconds(0.5);
    return sdk;
  }

  // Frames of 1/60 s, the wall clock moving with them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The wall clock moves before the step, so code running in the frame already sees the later
      // time.
      clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(1.0 / 60)));
      runtime_->Step(1.0 / 60);
    }
  }
  // Adding 0.5 rounds to the nearest frame: 1.2 seconds gives 72.5, cut to 72. Without it a
  // product just under a whole number would lose a frame.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  engine::ManualClock& clock() { return *clock_; }
  engine::Runtime& runtime() { return *runtime_; }

  // Presses the named button of a stand-in dialog.
  static bool Press(const std::string& dialog, const std::string& button) {
    // False when the dialog or the button isn't there. The handler is invoked directly, so a
    // button that isn't interactable still reacts.
    engine::GameObject* root = engine::FindGameObject(dialog);
    if (!root) return false;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
      if (b->gameObject().name() == button) {
        b->onClick.Invoke();
        // Returns at once, since the handler may have closed the dialog and with it the buttons
        // this loop walks over.
        return true;
      }
    return false;
  }

  // From now on Events() sees only later events (the log itself is append-only).
  void ForgetEvents() { eventsSeen_ = engine::vendors::EventLog::Records().size(); }
  std::vector<nlohmann::ordered_json> Events(engine::vendors::EventSink sink) const {
    std::vector<nlohmann::ordered_json> out;
    const auto records = engine::vendors::EventLog::Records();
    // Skips what ForgetEvents has counted: with 5 records at that time, reading starts at index 5.
    for (size_t i = eventsSeen_; i < records.size(); ++i)
      if (records[i]["sink"] == engine::vendors::EventSinkName(sink)) out.push_back(records[i]);
    return out;
  }
  std::vector<std::string> EventNames(engine::vendors::EventSink sink) const {
    std::vector<std::string> names;
    for (auto& e : Events(sink)) names.push_back(e["name"]);
    return names;
  }
  size_t LogCount(const std::string& fragment) const {
    // A line counts once, however often it holds the fragment.
    return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
  bool Logged(const std::string& fragment) const { return LogCount(fragment) > 0; }
  // The "[journal] ..." entries in the order they were written.
  std::vector<std::string> Journal() const {
    // The marker is 10 characters long with its space, so a line ending in "[journal] firebase"
    // gives "firebase". Text before the marker is dropped, and lines without it are skipped.
    std::vector<std::string> entries;
    for (const std::string& l : log)
      if (auto at = l.find("[journal] "); at != std::string::npos) entries.push_back(l.substr(at + 10));
    return entries;
  }

  Settings settings;
  FakeFirebase firebase;
  FakeConnectivity connectivity;
  // Set when the SDK asks for its ad providers. Both are components of the SDK object, so they may
  // be used only while that runtime lives.
  TestAdProvider* ironsource = nullptr;
  TestAdProvider* admob = nullptr;
  int providerCreations = 0;
  std::vector<std::string> log;

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path savedPersistent_, savedReadOnly_;
  SdkModules savedModules_;
  std::shared_ptr<engine::ManualClock> clock_;
  int journalSink_ = 0;
  size_t eventsSeen_ = 0;

 protected:
  // Declared last, so the runtime is created after the members above, yet still before the
  // constructor's body switches folders, clock and modules.
  std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
};

}  // namespace Orvane::testing
