#pragma once

#include <memory>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/vendors/admob/ad_value.h"
#include "engine/vendors/admob/mobile_ads.h"

namespace engine::vendors {
class BannerStrip;
}

namespace engine::vendors::admob {

// A banner: LoadAd answers after "admob.banner.fillDelaySeconds" with OnBannerAdLoaded (the
// strip appears and the impression's revenue follows in OnAdPaid) or OnBannerAdLoadFailed.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Removes the strip; the view answers nothing afterwards.
  void Destroy();
  bool isVisible() const;

  CallbackList<> OnBannerAdLoaded;
  CallbackList<const LoadAdError&> OnBannerAdLoadFailed;
  CallbackList<const AdValue&> OnAdPaid;

 private:
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  Ref<BannerStrip> strip_;
  bool destroyed_ = false;
};

}  // namespace engine::vendors::admob
