/*
 * Makes the shelf that enters the trigger the market's current one. The collider is matched by
 * tag, the shelf is looked up among its parents and refreshes its price, and its position in
 * marketShelves then becomes currentShelfIndex.
 */
#include "framework/market/market_detect_collider.h"

#include <algorithm>

#include "framework/market/market_place_seam.h"
#include "framework/market/market_shelf.h"
#include "framework/ui/haptic.h"

namespace Pelko::Runtime {

void MarketDetectCollider::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kShelfTag)) return;
  MarketShelf* shelf = other.gameObject().GetComponentInParent<MarketShelf>();
  if (!shelf) return;
  shelf->CalculateNextCost();
  Pelko::UI::Haptic(HapticPreset::LightImpact);
  IMarketPlace* market = IMarketPlace::Current();
  if (!market) return;
  const auto& shelves = market->marketShelves;
  const auto at = std::find(shelves.begin(), shelves.end(), engine::Ref<MarketShelf>(shelf));
  // A shelf that is not in the list leaves the index unchanged.
  if (at != shelves.end()) market->currentShelfIndex = static_cast<int>(at - shelves.begin());
}

}  // namespace Pelko::Runtime
