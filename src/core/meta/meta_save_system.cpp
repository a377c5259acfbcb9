/*
 * Reads and writes two tutorial flags as the integers 0 and 1 in the settings store, where a key
 * not yet written reads as not done.
 */
#include "core/meta/meta_save_system.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace metastore {

bool MetaSaveSystem::IsFirstEntranceTutorialShowed() {
  const int stored = engine::SettingsStore::Instance().GetInt(kFirstEntranceKey, 0);
  engine::Log::Debug(std::to_string(stored) + " " + kFirstEntranceKey);
  return stored == 1;
}

void MetaSaveSystem::SetFirstEntranceTutorialShowed() { engine::SettingsStore::Instance().SetInt(kFirstEntranceKey, 1); }

bool MetaSaveSystem::IsCompletedPurchaseTutorial() {
  return engine::SettingsStore::Instance().GetInt(kPurchaseTutorialKey, 0) == 1;
}

// Unlike the first-entrance flag, this one can be cleared again by passing false.
void MetaSaveSystem::SetCompletedPurchaseTutorial(bool value) {
  engine::SettingsStore::Instance().SetInt(kPurchaseTutorialKey, value ? 1 : 0);
}

}  // namespace metastore
