#pragma once

#include <string>

#include "engine/assets/field_visitor.h"

namespace engine::vendors::justtrack {

struct IronSourcePlatformSettings {
  std::string appKey;
  void Reflect(FieldVisitor& v) { v.Field("appKey", appKey); }
};

// The SDK's own settings resource "JustTrackSettings": with an ironSource app key it starts
// ironSource itself. Loaded on first use; the app may fill the key in before ironSource starts.
struct JustTrackSettings {
  static constexpr const char* kResourcePath = "JustTrackSettings";
  static JustTrackSettings& Instance();
  static void Forget();

  IronSourcePlatformSettings androidIronSourceSettings;
  IronSourcePlatformSettings iosIronSourceSettings;

  void Reflect(FieldVisitor& v) {
    v.Field("androidIronSourceSettings", androidIronSourceSettings);
    v.Field("iosIronSourceSettings", iosIronSourceSettings);
  }
};

}  // namespace engine::vendors::justtrack
