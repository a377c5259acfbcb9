#include "publisher_sdk/remote_config/json_members.h"

#include <algorithm>
#include <cctype>

namespace Orvane {

const nlohmann::json* FindMemberIgnoringCase(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (auto exact = object.find(std::string(name)); exact != object.end()) return &*exact;
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (const auto& [key, value] : object.items())
    if (std::ranges::equal(key, name, same)) return &value;
  return nullptr;
}

}  // namespace Orvane
