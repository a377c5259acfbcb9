#pragma once

#include <string>
#include <string_view>

namespace engine {

// The English name of an ISO 639-1 language ("de" -> "German"); "Unknown" for codes outside the
// languages the game can be localised into.
std::string LanguageName(std::string_view isoCode);

}  // namespace engine
