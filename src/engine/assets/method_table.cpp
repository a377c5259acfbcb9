/*
 * Converts JSON values into the arguments of bound methods and looks methods up by name. The
 * conversion is strict about kind: a string holding digits is no number and a number is no bool.
 */
#include "engine/assets/method_table.h"

#include <cmath>
#include <limits>

namespace engine {

const char* ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "nothing";
    case ArgumentKind::Int: return "an int";
    case ArgumentKind::Float: return "a float";
    case ArgumentKind::String: return "a string";
    case ArgumentKind::Bool: return "a bool";
  }
  return "?";
}

// Leaves out unchanged when it returns false.
bool ArgumentFromJson(const nlohmann::json& value, ArgumentKind kind, MethodArgument& out) {
  switch (kind) {
    case ArgumentKind::None:
      if (!value.is_null()) return false;
      out = std::monostate{};
      return true;
    case ArgumentKind::Int: {
      if (!value.is_number()) return false;
      // Goes through double so that 3.0 passes as 3 while 2.5 is refused. The range is checked
      // before the cast, since casting 3000000000 to int would be undefined.
      const double d = value.get<double>();
      if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
      out = static_cast<int>(d);
      return true;
    }
    case ArgumentKind::Float:
      if (!value.is_number()) return false;
      out = value.get<float>();
      return true;
    case ArgumentKind::String:
      if (!value.is_string()) return false;
      out = value.get<std::string>();
      return true;
    case ArgumentKind::Bool:
      if (!value.is_boolean()) return false;
      out = value.get<bool>();
      return true;
  }
  return false;
}

// Of two methods with one name the first added is found. The pointer goes into the vector, so a
// later Add can invalidate it.
const MethodTable::Method* MethodTable::Find(std::string_view name) const {
  for (const Method& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace engine
