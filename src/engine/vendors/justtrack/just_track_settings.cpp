/*
 * Keeps one settings object, copied from the resource on first use or left with empty keys when
 * loading fails.
 */
#include "engine/vendors/justtrack/just_track_settings.h"

#include <memory>

#include "engine/assets/resources.h"

namespace engine::vendors::justtrack {
namespace {
std::unique_ptr<JustTrackSettings>& Slot() {
  static std::unique_ptr<JustTrackSettings> settings;
  return settings;
}
}  // namespace

JustTrackSettings& JustTrackSettings::Instance() {
  auto& slot = Slot();
  if (!slot) {
    auto loaded = Resources::Load<JustTrackSettings>(kResourcePath);
    slot = loaded ? std::make_unique<JustTrackSettings>(**loaded) : std::make_unique<JustTrackSettings>();
  }
  return *slot;
}

// Invalidates references from Instance; the next call loads afresh, without keys filled in at run
// time.
void JustTrackSettings::Forget() { Slot().reset(); }

}  // namespace engine::vendors::justtrack
