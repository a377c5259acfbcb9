#pragma once

#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Pelko::Runtime {

// The prices, payments and denominations of the cashier, read from "minigames/cashier/cashier_config".
// Money inside a level is whole cents; prices and payments are dollars.
struct CashierConfig {
  static constexpr const char* kResourcePath = "minigames/cashier/cashier_config";

  float minProductPrice = 2;
  float maxProductPrice = 50;
  int randomSeed = 1505;  // added to the loop count to seed each draw
  float tutorialProductPrice = 5;
  float tutorialPayment = 6;
  std::vector<int> _moneyValues{1, 5, 10, 25, 50, 75, 100, 500, 1000, 2500, 5000, 10000};  // ascending

  void Reflect(engine::FieldVisitor& v);

  float GetRandomProductPrice(int loopCount) const;
  int GetRandomPayment(float price, int loopCount) const;
  // The greedy split of an amount in dollars into denominations, largest first.
  std::vector<int> CreatePayment(float price) const;

  // Dollars as whole cents, to the nearest cent.
  static int ToCents(float dollars);
  // What the customer gets back, counted in cents so that no cent is lost to float rounding.
  static int ChangeInCents(float price, float payment);

 private:
  // The first value of the loop's seeded source: price and payment of one loop share it.
  double Draw(int loopCount) const;
};

}  // namespace Pelko::Runtime
