/*
 * Answers banner loads from the "admob.banner" settings and shows the result through a
 * BannerStrip. Each load reads its behaviour at once and delivers one outcome after the fill
 * delay. Destroy removes the strip and silences answers still pending.
 */
#include "engine/vendors/admob/banner_view.h"

#include "engine/scene/game_object.h"
#include "engine/vendors/ad_network/ad_behaviour.h"
#include "engine/vendors/ad_network/banner_strip.h"
#include "engine/vendors/admob/full_screen_ad.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::admob {
BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
  const AdBehaviour behaviour = AdBehaviour::Read("admob.banner");
  // The view must be owned by a shared_ptr: otherwise weak_from_this() is empty, the lock fails
  // and no answer arrives.
  VendorDeliveries::After(behaviour.fillDelaySeconds, [weak = weak_from_this(), behaviour] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (behaviour.offline) {
      self->OnBannerAdLoadFailed.Invoke(LoadAdError{kNetworkError, kNoConnectionMessage});
      return;
    }
    if (!behaviour.loadFailure.empty() || behaviour.noFill) {
      const std::string message = behaviour.loadFailure.empty() ? "No fill." : behaviour.loadFailure;
      self->OnBannerAdLoadFailed.Invoke(LoadAdError{kNoFill, message});
      return;
    }
    // Later loads reuse the strip, so one view doesn't stack several bars.
    if (!self->strip_)
      self->strip_ = BannerStrip::Create({"AdMob", self->adUnitId_, PointsToPixels(static_cast<float>(self->size_.height)),
                                          self->position_ == AdPosition::Top});
    self->strip_->Show();  // a loaded banner shows itself
    self->OnBannerAdLoaded.Invoke();
    self->OnAdPaid.Invoke(RevenueOf(behaviour));
  });
}

void BannerView::Show() {
  if (strip_) strip_->Show();
}

void BannerView::Hide() {
  if (strip_) strip_->Hide();
}

bool BannerView::isVisible() const { return strip_ && strip_->visible(); }

void BannerView::Destroy() {
  destroyed_ = true;
  // The qualifier is needed because the member Destroy hides the free function.
  if (strip_) engine::Destroy(&strip_->gameObject());
  // Cleared so that the destructor's call after an explicit Destroy finds nothing to remove.
  strip_ = nullptr;
}

}  // namespace engine::vendors::admob
