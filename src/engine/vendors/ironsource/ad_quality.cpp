/*
 * Keeps a started flag and the consent on the runtime's service; starting needs a non-empty key,
 * and an empty one leaves a later start possible.
 */
#include "engine/vendors/ironsource/ad_quality.h"

#include "engine/platform/log.h"
#include "engine/runtime.h"

namespace engine::vendors::ironsource {

IronSourceAdQuality& IronSourceAdQuality::Instance() { return Runtime::Current().Service<IronSourceAdQuality>(); }

void IronSourceAdQuality::Start(const std::string& appKey) {
  if (appKey.empty()) {
    Log::Error("ironsource ad quality: no app key; not started");
    return;
  }
  // A repeated start changes and logs nothing.
  if (initialized_) return;
  initialized_ = true;
  Log::Info("ironsource ad quality: started");
}

}  // namespace engine::vendors::ironsource
