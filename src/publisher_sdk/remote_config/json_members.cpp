/*
 * Looks up JSON members without regard to case and reads numbers within inclusive bounds,
 * reporting a miss or misfit through an empty result.
 */
#include "publisher_sdk/remote_config/json_members.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace Orvane {

const nlohmann::json* FindMemberIgnoringCase(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  // An exact spelling wins over a variant, even when both are present.
  if (auto exact = object.find(std::string(name)); exact != object.end()) return &*exact;
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (const auto& [key, value] : object.items())
    if (std::ranges::equal(key, name, same)) return &value;
  return nullptr;
}

std::optional<double> NumberWithin(const nlohmann::json& value, double min, double max) {
  if (!value.is_number()) return std::nullopt;
  // Unsigned is tested first because is_number_integer is also true for unsigned values, and one
  // above the int64_t range would wrap to a negative number.
  const long double wide = value.is_number_unsigned()  ? static_cast<long double>(value.get<uint64_t>())
                           : value.is_number_integer() ? static_cast<long double>(value.get<int64_t>())
                                                       : static_cast<long double>(value.get<double>());
  if (!std::isfinite(wide) || wide < min || wide > max) return std::nullopt;
  return static_cast<double>(wide);
}

}  // namespace Orvane
