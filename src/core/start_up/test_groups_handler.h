#pragma once

#include <string>

#include "core/singleton.h"

namespace Pelko::Runtime {

// The A/B test group: the SDK's, or in forced mode the one a tester picked on the splash screen
// (kept 1-based in the settings store, -1 when none was ever picked).
class TestGroupsHandler : public Singleton<TestGroupsHandler> {
 public:
  static constexpr const char* _selectedTestGroupSaveKey = "SelectedTestGroupIndex";
  static constexpr int kNoGroup = -1;
  static constexpr int kGroupCount = 3;  // A, B and C

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  bool IsTestGroupSelected() const;
  int GetTestGroupID();
  int GetZeroIndexedTestGroupID() { return GetTestGroupID() - 1; }
  std::string GetSelectedTestGroupName() const;
  // False (logged, nothing stored) for an index outside the groups.
  bool SetSelectedTestGroup(int zeroBasedToggleIndex);
  void OnTestGroupChanged();

  bool ForceTestGroup = false;

 private:
  static int StoredIndex();
};

}  // namespace Pelko::Runtime
