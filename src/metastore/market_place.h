#pragma once

#include <vector>

#include "core/singleton.h"
#include "core/start_up/startup_manager.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/market/market_place_seam.h"
#include "framework/market/market_shelf.h"

namespace metastore {

// The market behind the market panel, in the game scene: a row of shelves swiped sideways and
// snapped one shelf at a time, the items still locked, the drawing of item offers with their
// prices, and buying or rewarding a random item of the current shelf.
class MarketPlace : public Pelko::Runtime::Singleton<MarketPlace>,
                    public Pelko::Runtime::IStartupManager,
                    public Pelko::Runtime::IMarketPlace {
 public:
  static constexpr float kTouchDepth = 9.28f;
  static constexpr float kShelfSpacing = 3.38f;
  static constexpr float kSnapSeconds = 0.5f;
  static constexpr float kMinShelfX = -30;
  static constexpr float kMaxShelfX = 0;
  static constexpr int kLowestPrice = 50;
  static constexpr int kPriceStep = 10;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Init();
  engine::Routine WaitInitStep() override;

  void CheckUnlockedItems() override;
  void CreateOffer() override;
  void RewardItem() override;
  void BuyRandomItem() override;
  void RemoveLockedItem(const std::string& itemName) override;

  // Where a release at x snaps from a touch that began at shelfX: a drag to the right moves one
  // shelf, one to the left only once it crosses a whole unit.
  static float SnapTarget(float x, float shelfX);
  // An offer price below limit (gold for the first offer, twice the gold for the second): a
  // random multiple of 10 from 50, or 50 when the gold is 50 or less.
  static int OfferPrice(int gold, int limit);

  engine::Ref<engine::Camera> renderCam;
  engine::Ref<engine::GameObject> shelvesHolder;
  std::vector<engine::Ref<engine::Transform>> offerSpawnPositions;
  engine::Vector3 firstMousePos{0};
  engine::Vector3 firstMouseWorldPos{0};
  float shelfX = 0;
  bool isInSnap = false;

 private:
  void HandleSwipe();
  void Snap(float target);
  void ClearOffer();
  Pelko::Runtime::MarketShelf* CurrentShelf() const;
  // A uniformly drawn slot of the current shelf whose item is locked; nullptr when there is none.
  Pelko::Runtime::MarketItemHolder* RandomLockedSlot() const;
  float TouchWorldX(const engine::Vector2& screen) const;
  // Keeps the panel's arrows on the shelf the centre trigger found.
  void ShowCurrentShelfOnPanel();
  void SnapToPanelShelf();

  bool dragging_ = false;
  int shownShelf_ = -1;
};

}  // namespace metastore
