#pragma once

namespace Pelko::Runtime {

// Pays gold: the money counter counts up from the saved gold by amount, and the new total is
// written at once.
void PayGold(int amount);

}  // namespace Pelko::Runtime
