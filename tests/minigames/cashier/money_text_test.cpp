/*
 * Pins the exact strings of the two money labels, one given in dollars as a float and the other in
 * whole cents.
 */
#include "minigames/cashier/money_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Pelko::Runtime::MoneyText;

// The price label shows the float's shortest form; the change label always two decimals.
TEST(MoneyText, PriceShowsTheShortestFormOfTheFloat) {
  struct Case {
    float dollars;
    const char* shown;
  };
  const Case cases[] = {{5, "$5"},          {12.5f, "$12.5"}, {12.34f, "$12.34"}, {2.01f, "$2.01"},
                        {49.99f, "$49.99"}, {10, "$10"},      {7.6f, "$7.6"},     {0.05f, "$0.05"}};
  for (const Case& c : cases) EXPECT_EQ(MoneyText::Price(c.dollars), c.shown) << c.dollars;
}

// A text without an amount is kept whole and gains a space before the tag, so "Give Back: " ends
// up with two. A text that already has an amount gets it replaced, with one space before the tag.
// Cents are padded to two digits: 5 gives $0.05.
TEST(MoneyText, TheRegisterLineKeepsItsWordsAndRenewsTheAmount) {
  struct Case {
    const char* text;
    int cents;
    const char* shown;
  };
  const Case cases[] = {
      {"Give Back: ", 766, "Give Back:  <color=#45FF19>$7.66</color>"},
      {"Give Back:  <color=#45FF19>$7.66</color>", 266, "Give Back: <color=#45FF19>$2.66</color>"},
      {"Rückgeld: <color=#45FF19>$1.00</color>", 0, "Rückgeld: <color=#45FF19>$0.00</color>"},
      {"Give Back: ", 1250, "Give Back:  <color=#45FF19>$12.50</color>"},
      {"Give Back: ", 5, "Give Back:  <color=#45FF19>$0.05</color>"},
      {"<color=#45FF19>$1.00</color>", 100, " <color=#45FF19>$1.00</color>"},
      {"", 9999, " <color=#45FF19>$99.99</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyText::WithRemainingChange(c.text, c.cents), c.shown) << c.text;
}

}  // namespace
