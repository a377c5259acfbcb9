/*
 * Answers which A/B group applies: the stored pick when ForceTestGroup is set, otherwise the
 * SDK's. Groups are 1-based and toggles zero-based, and SetSelectedTestGroup converts between
 * them. The connectivity helper gets its answer through the same GetTestGroupID.
 */
#include "core/start_up/test_groups_handler.h"

#include "engine/assets/field_visitor.h"
#include "engine/storage/settings_store.h"
#include "publisher_sdk/connectivity/no_internet_helper.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"

namespace Pelko::Runtime {

void TestGroupsHandler::Reflect(engine::FieldVisitor& v) { v.Field("ForceTestGroup", ForceTestGroup); }

void TestGroupsHandler::Awake() {
  Singleton::Awake();
  // A duplicate stops here and leaves the hook to the registered instance.
  if (Instance() != this) return;
  // The connectivity check asks the game's group, which a tester may have forced.
  Orvane::NoInternetHelper::TestGroupId = [] {
    // Looked up on each call, so the hook holds no pointer to a handler that may be gone.
    TestGroupsHandler* handler = Instance();
    return handler ? handler->GetTestGroupID() : 1;
  };
}

int TestGroupsHandler::StoredIndex() {
  return engine::SettingsStore::Instance().GetInt(_selectedTestGroupSaveKey, kNoGroup);
}

bool TestGroupsHandler::IsTestGroupSelected() const { return StoredIndex() != kNoGroup; }

// Forced mode returns the stored value as it is, kNoGroup included; without an SDK instance the
// group is 1.
int TestGroupsHandler::GetTestGroupID() {
  if (ForceTestGroup) {
    const int id = StoredIndex();
    Log("ForcedTest Group  : " + std::to_string(id));
    return id;
  }
  const Orvane::OrvaneSDKBehaviour* sdk = Orvane::OrvaneSDKBehaviour::Instance();
  const int id = sdk ? sdk->ActiveTestGroupID : 1;
  Log("Test Group  : " + std::to_string(id));
  return id;
}

std::string TestGroupsHandler::GetSelectedTestGroupName() const {
  switch (StoredIndex()) {
    case 1: return "A";
    case 2: return "B";
    case 3: return "C";
    default: return "Null";
  }
}

bool TestGroupsHandler::SetSelectedTestGroup(int zeroBasedToggleIndex) {
  if (zeroBasedToggleIndex < 0 || zeroBasedToggleIndex >= kGroupCount) {
    Log("no test group has the toggle index " + std::to_string(zeroBasedToggleIndex) + "; nothing stored");
    return false;
  }
  const int group = zeroBasedToggleIndex + 1;
  const int stored = StoredIndex();
  // The wipe has to come before SetInt, or it would delete the new choice too. With 1 stored,
  // toggle 1 means group 2 and the settings go; a first pick or the same group again wipes
  // nothing.
  if (stored != kNoGroup && stored != group) OnTestGroupChanged();
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(_selectedTestGroupSaveKey, group);
  store.Save();
  return true;
}

// A new group starts from clean settings; the player record is a file of its own and stays.
void TestGroupsHandler::OnTestGroupChanged() { engine::SettingsStore::Instance().DeleteAll(); }

}  // namespace Pelko::Runtime
