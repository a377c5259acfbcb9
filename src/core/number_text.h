#pragma once

#include <optional>
#include <string_view>

namespace Pelko::Runtime {

// Numbers in the invariant form remote values use ("12", "-3", "0.5"), surrounding blanks
// allowed; nullopt unless the whole text is the number.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace Pelko::Runtime
