#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Orvane {

// The member of a JSON object whose name matches without regard to case, as the remote values'
// reader has always matched them; nullptr when there is none.
const nlohmann::json* FindMemberIgnoringCase(const nlohmann::json& object, std::string_view name);

}  // namespace Orvane
