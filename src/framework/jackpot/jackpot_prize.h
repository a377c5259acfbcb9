#pragma once

#include <string_view>

namespace Pelko::UI {

// What a line of one symbol pays: money drawn from [minMoney, maxMoney], or the single chest.
struct JackpotPrize {
  std::string_view symbol;  // the symbol template's name
  int minMoney = 0;
  int maxMoney = 0;
  bool chest = false;
  std::string_view sound;

  // The prize of a symbol; nullptr for a symbol that pays nothing.
  static const JackpotPrize* For(std::string_view symbol);
  // A money amount of this prize, from the game's random source.
  int DrawMoney() const;
};

}  // namespace Pelko::UI
