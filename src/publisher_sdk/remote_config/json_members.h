#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/outside_json.h"

namespace Orvane {

// The member of a JSON object whose name matches without regard to case, as the remote values'
// reader has always matched them; nullptr when there is none.
const nlohmann::json* FindMemberIgnoringCase(const nlohmann::json& object, std::string_view name);

// The number read wide, so nothing wraps or overflows on the way in; nullopt unless it is a
// finite number from min to max.
std::optional<double> NumberWithin(const nlohmann::json& value, double min, double max);

// Remote values come from outside: a document nested deeper or larger than this is refused.
inline constexpr engine::JsonLimits kRemoteValueLimits{.maxBytes = size_t{64} << 10};

}  // namespace Orvane
