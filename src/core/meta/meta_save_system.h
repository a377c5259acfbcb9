#pragma once

namespace metastore {

// The store's save and its flags in the settings store. The save file itself comes with the store.
class MetaSaveSystem {
 public:
  static constexpr const char* kFirstEntranceKey = "meta_firstEntrance";
  static constexpr const char* kPurchaseTutorialKey = "meta_didFinishPurchaseTutorial";

  static bool IsFirstEntranceTutorialShowed();
  static void SetFirstEntranceTutorialShowed();
  static bool IsCompletedPurchaseTutorial();
  static void SetCompletedPurchaseTutorial(bool value);
};

}  // namespace metastore
