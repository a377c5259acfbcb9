#include "engine/vendors/vendor_deliveries.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine::vendors {

VendorDeliveries::VendorDeliveries() {
  // The runtime drops its hooks before its services, so the hook never outlives this object.
  Runtime::Current().AddHook(FramePhase::Input, [this] { RunDue(); });
}

void VendorDeliveries::After(double seconds, std::function<void()> answer) {
  Runtime::Current().Service<VendorDeliveries>().Add(seconds, std::move(answer));
}

void VendorDeliveries::Add(double seconds, std::function<void()> answer) {
  const double now = Runtime::Current().time().unscaledTime();
  pending_.push_back({now + std::max(seconds, 0.0), nextOrder_++, std::move(answer)});
}

void VendorDeliveries::RunDue() {
  const double now = Runtime::Current().time().unscaledTime() + Time::kTolerance;
  // Collected first: an answer that asks for another one gets it on a later frame.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.answer();
}

}  // namespace engine::vendors
