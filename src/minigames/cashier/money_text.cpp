/*
 * Turns amounts into label text, from float dollars or from whole cents.
 */
#include "minigames/cashier/money_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Pelko::Runtime {

std::string MoneyText::Price(float dollars) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, dollars);
  // to_chars writes no terminating zero, so the string ends at result.ptr.
  return "$" + std::string(digits, result.ptr);
}

std::string MoneyText::WithRemainingChange(const std::string& text, int remainingCents) {
  std::string head = text;
  if (const size_t tag = head.find('<'); tag != std::string::npos) {
    // Drops the earlier coloured amount, so repeated updates do not pile up.
    head.erase(tag);
    while (!head.empty() && (head.back() == ' ' || head.back() == '\t' || head.back() == '\n'))
      head.pop_back();
  }
  // Two decimals from the cents themselves, so the label never rounds a float.
  char amount[32];
  // The sign is written separately because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
  const int cents = std::abs(remainingCents);
  std::snprintf(amount, sizeof amount, "%s%d.%02d", remainingCents < 0 ? "-" : "", cents / 100, cents % 100);
  return head + " <color=#45FF19>$" + amount + "</color>";
}

}  // namespace Pelko::Runtime
