#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/math/types.h"

namespace engine {

// Conversions between field values and JSON, shared by the reflection visitors. Each FromJson
// sets out and returns an empty string, or leaves out alone and returns what went wrong
// ("expected an integer, found a string").
std::string FromJson(const nlohmann::json& j, bool& out);
std::string FromJson(const nlohmann::json& j, int& out);
std::string FromJson(const nlohmann::json& j, float& out);
std::string FromJson(const nlohmann::json& j, double& out);
std::string FromJson(const nlohmann::json& j, std::string& out);
std::string FromJson(const nlohmann::json& j, Vector2& out);
std::string FromJson(const nlohmann::json& j, Vector3& out);
std::string FromJson(const nlohmann::json& j, Vector4& out);
std::string FromJson(const nlohmann::json& j, Quaternion& out);  // [x, y, z] euler degrees
std::string FromJson(const nlohmann::json& j, Color& out);       // [r, g, b(, a)] or "#RRGGBB[AA]"
std::string FromJson(const nlohmann::json& j, int& out, EnumNames names);

// Floats are written with the fewest digits that read back the same, so 0.3f stays 0.3.
nlohmann::json ToJson(bool v);
nlohmann::json ToJson(int v);
nlohmann::json ToJson(float v);
nlohmann::json ToJson(double v);
nlohmann::json ToJson(const std::string& v);
nlohmann::json ToJson(const Vector2& v);
nlohmann::json ToJson(const Vector3& v);
nlohmann::json ToJson(const Vector4& v);
nlohmann::json ToJson(const Quaternion& v);
nlohmann::json ToJson(const Color& v);
nlohmann::json ToJson(int v, EnumNames names);

// Euler degrees of a rotation, rounded so that authored angles come back as written.
Vector3 TidyEulerDegrees(const Quaternion& q);
std::string FormatFloat(float v);
std::string FormatDouble(double v);
const char* EnumNameOf(int value, EnumNames names);  // nullptr when the value has no name

// "a string", "an integer", "an array of 2 items"...: the found half of a message.
std::string DescribeJson(const nlohmann::json& j);
std::string Expected(std::string_view what, const nlohmann::json& found);
// Appends a key or an index to a JSON pointer, escaping '~' and '/'.
std::string JsonPointerChild(const std::string& pointer, std::string_view key);
std::string JsonPointerChild(const std::string& pointer, size_t index);

}  // namespace engine
