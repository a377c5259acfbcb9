#pragma once

#include <string>

namespace Pelko::Runtime {

// The picture of a reward for the UI, found by the product's id.
std::string ItemIcon(const std::string& productId);

}  // namespace Pelko::Runtime
