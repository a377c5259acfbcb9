#include "minigames/cashier/cashier_config.h"

#include <cmath>
#include <cstdint>

#include "engine/assets/field_visitor.h"
#include "engine/platform/random_generator.h"

namespace Pelko::Runtime {
namespace {

constexpr int kPaymentMinAbove = 5;  // dollars above the price's whole-dollar part
constexpr int kPaymentSpread = 25;   // so the payment is 5 to 29 dollars above it
constexpr double kCentsPerDollar = 100;

// xorshift's first value moves almost in step with consecutive seeds (each loop's price would
// climb by the same amount), so the loop's seed is mixed before it seeds the source.
uint32_t MixSeed(uint32_t seed) {
  seed = (seed ^ (seed >> 16)) * 0x45d9f3bu;
  seed = (seed ^ (seed >> 16)) * 0x45d9f3bu;
  return seed ^ (seed >> 16);
}

}  // namespace

void CashierConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("minProductPrice", minProductPrice);
  v.Field("maxProductPrice", maxProductPrice);
  v.Field("randomSeed", randomSeed);
  v.Field("tutorialProductPrice", tutorialProductPrice);
  v.Field("tutorialPayment", tutorialPayment);
  v.Field("_moneyValues", _moneyValues);
}

double CashierConfig::Draw(int loopCount) const {
  engine::RandomGenerator random(MixSeed(static_cast<uint32_t>(randomSeed + loopCount)));
  return random.NextDouble();
}

float CashierConfig::GetRandomProductPrice(int loopCount) const {
  if (loopCount == 0) return tutorialProductPrice;
  const double price = minProductPrice + (double(maxProductPrice) - minProductPrice) * Draw(loopCount);
  // nearbyint rounds ties to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(price * kCentsPerDollar) / kCentsPerDollar);
}

int CashierConfig::GetRandomPayment(float price, int loopCount) const {
  if (loopCount == 0) return static_cast<int>(tutorialPayment);
  const int wholeDollars = static_cast<int>(price);
  return wholeDollars + kPaymentMinAbove + static_cast<int>(std::floor(Draw(loopCount) * kPaymentSpread));
}

std::vector<int> CashierConfig::CreatePayment(float price) const {
  std::vector<int> pieces;
  int remaining = ToCents(price);
  while (remaining > 0) {
    int piece = 0;
    for (const int value : _moneyValues)
      if (value > 0 && value <= remaining) piece = value;
    if (piece == 0) break;  // no denomination fits what is left
    pieces.push_back(piece);
    remaining -= piece;
  }
  return pieces;
}

int CashierConfig::ToCents(float dollars) {
  return static_cast<int>(std::lround(double(dollars) * kCentsPerDollar));
}

int CashierConfig::ChangeInCents(float price, float payment) { return ToCents(payment) - ToCents(price); }

}  // namespace Pelko::Runtime
