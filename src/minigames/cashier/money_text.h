#pragma once

#include <string>

namespace Pelko::Runtime {

// The cashier's two ways of showing dollars.
struct MoneyText {
  // "$" and the float's shortest form: 5 as "$5", 12.5 as "$12.5", 12.34 as "$12.34".
  static std::string Price(float dollars);
  // The register's line: what it says before any coloured amount, then the remaining change in
  // cents as a green amount with exactly two decimals (" <color=#45FF19>$7.66</color>").
  static std::string WithRemainingChange(const std::string& text, int remainingCents);
};

}  // namespace Pelko::Runtime
