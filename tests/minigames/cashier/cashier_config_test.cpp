#include "minigames/cashier/cashier_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Pelko::Runtime::CashierConfig;

// Prices are whole cents between the bounds, payments 5 to 29 whole dollars above the price's
// whole-dollar part, and one loop count always draws the same pair.
TEST(CashierConfig, PriceAndPaymentOfEachLoopFollowTheSeededDraw) {
  const CashierConfig config;
  EXPECT_EQ(config.GetRandomProductPrice(0), 5.0f) << "the first loop is the tutorial's sale";
  EXPECT_EQ(config.GetRandomPayment(5, 0), 6);
  for (int loop = 1; loop <= 500; ++loop) {
    const float price = config.GetRandomProductPrice(loop);
    const int payment = config.GetRandomPayment(price, loop);
    ASSERT_GE(price, 2.0f) << loop;
    ASSERT_LE(price, 50.0f) << loop;
    ASSERT_NEAR(price * 100, std::round(price * 100), 1e-3) << "whole cents, loop " << loop;
    const int dollars = static_cast<int>(price);
    ASSERT_GE(payment, dollars + 5) << loop;
    ASSERT_LT(payment, dollars + 30) << loop;
    ASSERT_EQ(config.GetRandomProductPrice(loop), price) << loop;
    ASSERT_EQ(config.GetRandomPayment(price, loop), payment) << loop;
  }
}

// Both draws of a loop come from the first value of one seed: where the price sits between its
// bounds is where the payment sits in its 25 dollars.
TEST(CashierConfig, PriceAndPaymentShareOneDrawAndTheSeedMovesIt) {
  CashierConfig config;
  config.minProductPrice = 0;
  config.maxProductPrice = 25;
  for (int loop = 1; loop <= 200; ++loop) {
    const float price = config.GetRandomProductPrice(loop);
    const int above = config.GetRandomPayment(price, loop) - static_cast<int>(price) - 5;
    // price = 25u rounded to cents; above = floor(25u): they differ by less than a cent's rounding.
    ASSERT_NEAR(static_cast<float>(above), std::floor(price), 1.0f) << loop;
    ASSERT_LE(static_cast<float>(above), price + 0.005f) << loop;
  }
  CashierConfig reseeded = config;
  reseeded.randomSeed += 1;
  EXPECT_EQ(reseeded.GetRandomProductPrice(7), config.GetRandomProductPrice(8))
      << "the seed is randomSeed + loop";
  EXPECT_NE(reseeded.GetRandomProductPrice(7), config.GetRandomProductPrice(7));
}

TEST(CashierConfig, CreatePaymentTakesTheLargestFittingPieceFirst) {
  struct Case {
    float dollars;
    std::vector<int> pieces;
  };
  const Case cases[] = {
      {37, {2500, 1000, 100, 100}},
      {6, {500, 100}},
      {186, {10000, 5000, 2500, 1000, 100}},
      {250, {10000, 10000, 5000}},
      {0.80f, {75, 5}},
      {0.99f, {75, 10, 10, 1, 1, 1, 1}},
      {2.01f, {100, 100, 1}},  // 2.01 is 200.99... cents as a float: rounded, not truncated
      {0, {}},
      {-3, {}},
  };
  const CashierConfig config;
  for (const Case& c : cases) EXPECT_EQ(config.CreatePayment(c.dollars), c.pieces) << c.dollars;
}

TEST(CashierConfig, CreatePaymentStopsWhenNoDenominationFits) {
  CashierConfig config;
  config._moneyValues = {5, 100};
  EXPECT_EQ(config.CreatePayment(1.07f), (std::vector<int>{100, 5})) << "the 2 cents left fit nothing";
}

// Change is counted in whole cents: truncating (payment - price) x 100 in single precision lost a
// cent on about a fifth of the prices.
TEST(CashierConfig, ChangeIsExactToTheCentForEveryPrice) {
  EXPECT_EQ(CashierConfig::ChangeInCents(2.01f, 7), 499);
  EXPECT_EQ(CashierConfig::ChangeInCents(5, 6), 100);
  int truncatedShort = 0;
  for (int cents = 200; cents <= 5000; ++cents) {
    const float price = static_cast<float>(cents) / 100;
    ASSERT_EQ(CashierConfig::ChangeInCents(price, 55), 5500 - cents) << price;
    if (static_cast<int>((55.0f - price) * 100.0f) != 5500 - cents) ++truncatedShort;
  }
  EXPECT_GT(truncatedShort, 0) << "the table covers prices that truncation gets wrong";
}

}  // namespace
