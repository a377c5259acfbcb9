/*
 * Shared base for the ad tests: it isolates process-wide state, supplies a stepped runtime and an
 * SDK object, and records what providers and callers hear. The constructor swaps in a temporary
 * data folder, vendor overrides and settings, and the destructor puts them back or clears them. A
 * test subscribes a provider with Listen, advances time with Seconds, and then reads the event
 * lists and callback counters. These recorders accumulate until a test clears them.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage_temp_folder.h"
#include "engine/vendors/ad_network/ad_overlay.h"
#include "engine/vendors/vendor_config.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/settings.h"

namespace Orvane::testing {

// One ad event as a provider reported it.
struct ReportedEvent {
  AdType type;
  AdEvent event;
  std::string placement;
  std::string error;  // the AdError's message, empty without one
  // Lets tests compare whole event lists with one EXPECT_EQ, including order and count.
  bool operator==(const ReportedEvent&) const = default;
};

// Lives in the type's own namespace so that GoogleTest finds it and prints readable events when a
// comparison fails.
inline std::ostream& operator<<(std::ostream& os, const ReportedEvent& e) {
  return os << AdTypeName(e.type) << "/" << AdEventName(e.event) << " '" << e.placement << "' '" << e.error << "'";
}

// A fresh data folder, quick vendor answers (0.1 s fills, 1 s ads), SDK settings with ad ids,
// the SDK log switched on and captured, and a runtime stepped at 60 frames a second.
class AdsTest : public ::testing::Test {
 protected:
  // The old folder is saved in the initializer list, before the body replaces it; the destructor
  // needs that value to restore it.
  AdsTest() : data_("sdk-ads"), savedData_(engine::DataFolders::Persistent()) {
    engine::SettingsStore::DiscardInstance();
    engine::DataFolders::SetPersistent(data_.path());
    auto& config = engine::vendors::VendorConfig::Instance();
    config.ClearOverrides();
    config.Override(nlohmann::json::parse(R"({
      "admob": {"initDelaySeconds": 0.1,
                "banner": {"fillDelaySeconds": 0.1},
                "interstitial": {"fillDelaySeconds": 0.1, "adSeconds": 1},
                "rewarded": {"fillDelaySeconds": 0.1, "adSeconds": 1},
                "appOpen": {"fillDelaySeconds": 0.1, "adSeconds": 1}},
      "ironsource": {"initDelaySeconds": 0.1,
                     "banner": {"fillDelaySeconds": 0.1},
                     "interstitial": {"fillDelaySeconds": 0.1, "adSeconds": 1},
                     "rewarded": {"fillDelaySeconds": 0.1, "adSeconds": 1}}
    })"));
    Settings settings;
    settings.admobSettings.AppIdAndroid = "admob-app";
    settings.admobSettings.bannerPlacementIdAndroid = "admob-banner";
    settings.admobSettings.interstitialPlacementIdAndroid = "admob-inter";
    settings.admobSettings.rewardedVideoPlacementIdAndroid = "admob-rewarded";
    settings.admobSettings.appOpenPlacementIdAndroid = "admob-appopen";
    settings.ironsourceSettings.AppIdAndroid = "iron-app";
    Settings::Replace(settings);
    OrvaneLogger::SetLoggingEnabled(true);
    engine::Log::SetStderr(false);
  }
  // The body runs before the members are destroyed, so the runtime and its objects still exist
  // while the global state is reset.
  ~AdsTest() override {
    engine::Log::SetStderr(true);
    OrvaneLogger::SetLoggingEnabled(false);
    Settings::Forget();
    engine::vendors::VendorConfig::Instance().ClearOverrides();
    engine::SettingsStore::DiscardInstance();
    engine::DataFolders::SetPersistent(savedData_);
  }

  void Set(std::string_view path, nlohmann::json value) {
    engine::vendors::VendorConfig::Instance().Set(path, std::move(value));
  }

  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame and guards against products just under a whole
    // number: 0.3 s gives 18 frames, 0.05 s gives 3. Less than half a frame steps nothing.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) runtime.Step(1.0 / 60);
  }

  // Records every event of a provider.
  void Listen(IAdProvider& provider) {
    // The handler captures the fixture, so the provider must not report after the fixture is gone.
    // Listening twice to one provider would record each event twice.
    provider.OnAdEvent().Add([this](const AdEventInfo& info) {
      events.push_back({info.adType, info.adEvent, info.placementName, info.adError ? info.adError->ErrorMessage() : ""});
      infos.push_back(info);
    });
  }
  size_t Count(AdType type, AdEvent event) const {
    size_t n = 0;
    for (const ReportedEvent& e : events) n += e.type == type && e.event == event;
    return n;
  }
  // Searches from the newest event back. The pointer goes stale once another event is recorded or
  // the list is cleared.
  const ReportedEvent* Last(AdType type, AdEvent event) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->type == type && it->event == event) return &*it;
    return nullptr;
  }

  // Reads infos, which clearing events does not touch, so an entry from an earlier step can still
  // be found.
  const AdEventInfo* Info(AdType type, AdEvent event) const {
    for (auto it = infos.rbegin(); it != infos.rend(); ++it)
      if (it->adType == type && it->adEvent == event) return &*it;
    return nullptr;
  }

  static engine::vendors::AdOverlay* Overlay() { return engine::FindFirstObjectByType<engine::vendors::AdOverlay>(); }
  // Plays the ad on screen to its end and presses close.
  void WatchAndClose(double seconds = 1.1) {
    // The default 1.1 s outlasts the 1 s ads set up above; a shorter time closes the ad early.
    Seconds(seconds);
    // A failed assertion leaves this helper only; the calling test carries on.
    ASSERT_NE(Overlay(), nullptr);
    Overlay()->Close();
    Seconds(0.05);
  }

  // Show callbacks that record what they hear.
  Action Success() {
    return [this] { ++successes; };
  }
  AdErrorAction Failure() {
    return [this](const AdError& e) { failures.push_back(e); };
  }

  engine::testing::TempFolder data_;
  std::filesystem::path savedData_;
  engine::LogCapture log;
  engine::Runtime runtime;
  // Declared after runtime, so the runtime is already constructed when this object is created.
  engine::GameObject* sdk = engine::GameObject::Create("OrvaneSDK");
  std::vector<ReportedEvent> events;
  std::vector<AdEventInfo> infos;
  int successes = 0;
  std::vector<AdError> failures;
};

}  // namespace Orvane::testing
