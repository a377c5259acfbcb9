/*
 * Maps a symbol's name to its prize through a fixed table and draws the money amount.
 */
#include "framework/jackpot/jackpot_prize.h"

#include "engine/platform/random.h"

namespace Pelko::UI {
namespace prize_table {

constexpr JackpotPrize kPrizes[] = {
    {"SlotMachineItem_chest", 0, 0, true, "JackpotChestWin"},
    {"SlotMachineItem_coin0", 5, 19, false, "JackpotSmallWin"},
    {"SlotMachineItem_coin1", 20, 49, false, "JackpotSmallWin"},
    {"SlotMachineItem_coin2", 100, 499, false, "JackpotMediumWin"},
};

}  // namespace prize_table

// The result points into the constant table, so it stays valid and the caller must not free it.
const JackpotPrize* JackpotPrize::For(std::string_view symbol) {
  for (const JackpotPrize& prize : prize_table::kPrizes)
    if (prize.symbol == symbol) return &prize;
  return nullptr;
}

// Range leaves out its upper bound, hence the + 1: 5 to 19 is drawn as Range(5, 20).
int JackpotPrize::DrawMoney() const { return engine::Random::Range(minMoney, maxMoney + 1); }

}  // namespace Pelko::UI
