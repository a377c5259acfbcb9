/*
 * Converts single field values to and from JSON and builds the messages and pointers that errors
 * are reported with. The FromJson functions check the type first and write to out only once the
 * whole value has been read, which is what lets callers keep defaults after an error. Vectors,
 * colours and rotations share FloatsFromJson and FloatsToJson, with rotations passing through
 * euler degrees on the way. The ToJson side favours text that people can edit: whole floats become
 * integers, fractions keep few digits and enum values become words where a name exists.
 */
#include "engine/assets/json_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Reads exactly N numbers into the first N components of out, where N may be smaller than the size
// of V. Parsing into a copy means that [1, "x"] fails at its second item without having changed
// out. The text in what is used only for the error message.
template <int N, class V>
std::string FloatsFromJson(const nlohmann::json& j, V& out, std::string_view what) {
  if (!j.is_array() || j.size() != N) return Expected(what, j);
  V parsed = out;  // a colour read from [r, g, b] keeps its alpha
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return Expected(what, j);
    parsed[i] = j[i].get<float>();
  }
  out = parsed;
  return {};
}

template <int N, class V>
nlohmann::json FloatsToJson(const V& v) {
  nlohmann::json out = nlohmann::json::array();
  for (int i = 0; i < N; ++i) out.push_back(ToJson(static_cast<float>(v[i])));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two hex digits per channel: "#FF8000" gives 255, 128 and 0, divided by 255 to about (1,
// 0.502, 0), and alpha stays 1 as no fourth pair is present. The allowed lengths 7 and 9 guarantee
// that s[i + 1] exists and that c stays below 4.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string NameList(EnumNames names) {
  std::string list;
  for (const EnumName& n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
  return list;
}

}  // namespace

std::string DescribeJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array of " + std::to_string(j.size()) + " items";
    case nlohmann::json::value_t::object: return "an object";
    // Binary and discarded values end up here.
    default: return "unreadable data";
  }
}

std::string Expected(std::string_view what, const nlohmann::json& found) {
  return "expected " + std::string(what) + ", found " + DescribeJson(found);
}

// Escapes in one pass over the characters, so the '~' of an inserted "~1" is not escaped again:
// key "a/b~c" appends "/a~1b~0c".
std::string JsonPointerChild(const std::string& pointer, std::string_view key) {
  std::string out = pointer + "/";
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonPointerChild(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

std::string FromJson(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return Expected("a boolean", j);
  out = j.get<bool>();
  return {};
}

std::string FromJson(const nlohmann::json& j, int& out) {
  if (j.is_number_integer()) {
    // Unsigned values are capped before the cast to a signed type. Otherwise 18446744073709551615
    // would wrap to -1 and pass the range check below; capped, it is 9223372036854775807 and is
    // refused.
    const auto wide = j.is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(
                                                   j.get<uint64_t>(), uint64_t(std::numeric_limits<long long>::max())))
                                             : j.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
      return "expected an integer, found " + std::to_string(wide) + " (out of range)";
    out = static_cast<int>(wide);
    return {};
  }
  // 3.0 from tools that write every number as a float is still an integer.
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // The range is tested before the cast, since casting a double that does not fit an int is
    // undefined. 2.5 fails the first test, and so does NaN, which equals nothing; infinity fails
    // the range.
    if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(d);
      return {};
    }
  }
  return Expected("an integer", j);
}

namespace {

// JSON has no infinities; they travel as these words (an unbreakable joint's limit, say).
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// The infinity words are strings, so they must be compared before the number check turns strings
// away.
template <class T>
std::string NumberFromJson(const nlohmann::json& j, T& out) {
  if (j == kInfinity || j == kMinusInfinity) {
    out = j == kInfinity ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
    return {};
  }
  if (!j.is_number()) return Expected("a number", j);
  out = j.get<T>();
  return {};
}

// Callers pass only infinities and NaN; a finite number would come out as one of the words. NaN is
// tested first because v > 0 is false for it, which would make it "-Infinity".
template <class T>
nlohmann::json NonFiniteToJson(T v) {
  if (std::isnan(v)) return nullptr;
  return v > 0 ? kInfinity : kMinusInfinity;
}

}  // namespace

std::string FromJson(const nlohmann::json& j, float& out) { return NumberFromJson(j, out); }
std::string FromJson(const nlohmann::json& j, double& out) { return NumberFromJson(j, out); }

std::string FromJson(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return Expected("a string", j);
  out = j.get<std::string>();
  return {};
}

std::string FromJson(const nlohmann::json& j, Vector2& out) { return FloatsFromJson<2>(j, out, "an array of 2 numbers"); }
std::string FromJson(const nlohmann::json& j, Vector3& out) { return FloatsFromJson<3>(j, out, "an array of 3 numbers"); }
std::string FromJson(const nlohmann::json& j, Vector4& out) { return FloatsFromJson<4>(j, out, "an array of 4 numbers"); }

std::string FromJson(const nlohmann::json& j, Quaternion& out) {
  Vector3 euler(0);
  // The inner message is used only as a sign of failure; the one returned tells the author that
  // the numbers are euler degrees.
  if (!FloatsFromJson<3>(j, euler, "").empty()) return Expected("an array of 3 numbers (euler degrees)", j);
  out = EulerDegrees(euler);
  return {};
}

std::string FromJson(const nlohmann::json& j, Color& out) {
  static constexpr std::string_view kWhat = "a colour as [r, g, b, a] or \"#RRGGBB[AA]\"";
  if (j.is_string()) {
    if (!ParseHexColor(j.get_ref<const std::string&>(), out))
      return "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"";
    return {};
  }
  // Starting from 1 makes a colour of three numbers opaque: [0.5, 0, 0] becomes (0.5, 0, 0, 1),
  // whatever alpha out had before. Other lengths and types go to the four-number read, which
  // refuses all but four numbers.
  Vector4 rgba(1);
  const bool read = (j.is_array() && j.size() == 3) ? FloatsFromJson<3>(j, rgba, "").empty()
                                                    : FloatsFromJson<4>(j, rgba, "").empty();
  if (!read) return Expected(kWhat, j);
  out = {rgba[0], rgba[1], rgba[2], rgba[3]};
  return {};
}

// Names must match exactly, including case. Numbers are accepted even when names exist and are not
// checked against them, so 7 passes for an enum that names only 0 and 1. Without names, a string
// is reported as not being an integer.
std::string FromJson(const nlohmann::json& j, int& out, EnumNames names) {
  if (j.is_string() && !names.empty()) {
    for (const EnumName& n : names)
      if (j.get_ref<const std::string&>() == n.name) {
        out = n.value;
        return {};
      }
    return "unknown name \"" + j.get<std::string>() + "\", expected one of " + NameList(names);
  }
  if (j.is_number()) return FromJson(j, out);
  return Expected(names.empty() ? std::string("an integer") : "an integer or one of " + NameList(names), j);
}

// to_chars writes the shortest digits that read back as the same float and adds no terminator, so
// the string is built from the range up to end.
std::string FormatFloat(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

std::string FormatDouble(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

nlohmann::json ToJson(bool v) { return v; }
nlohmann::json ToJson(int v) { return v; }
nlohmann::json ToJson(float v) {
  if (!std::isfinite(v)) return NonFiniteToJson(v);
  // 2.0f is written as 2. The limit keeps the cast well within long long, and larger values take
  // the path below.
  if (std::trunc(v) == v && std::fabs(v) < 1e9f) return static_cast<long long>(v);
  // The JSON library stores doubles, and 0.3f widened directly would show as 0.30000001192092896.
  // Going through the short text gives the double nearest to 0.3 instead.
  return std::stod(FormatFloat(v));
}
nlohmann::json ToJson(double v) { return std::isfinite(v) ? nlohmann::json(v) : NonFiniteToJson(v); }
nlohmann::json ToJson(const std::string& v) { return v; }
nlohmann::json ToJson(const Vector2& v) { return FloatsToJson<2>(v); }
nlohmann::json ToJson(const Vector3& v) { return FloatsToJson<3>(v); }
nlohmann::json ToJson(const Vector4& v) { return FloatsToJson<4>(v); }
nlohmann::json ToJson(const Quaternion& v) { return FloatsToJson<3>(TidyEulerDegrees(v)); }
nlohmann::json ToJson(const Color& v) { return FloatsToJson<4>(Vector4(v.r, v.g, v.b, v.a)); }

nlohmann::json ToJson(int v, EnumNames names) {
  if (const char* name = EnumNameOf(v, names)) return name;
  return v;
}

// The first match wins, so of two names for one value the earlier is written, though both can be
// read. The pointer returned belongs to the names table.
const char* EnumNameOf(int value, EnumNames names) {
  for (const EnumName& n : names)
    if (n.value == value) return n.name;
  return nullptr;
}

Vector3 TidyEulerDegrees(const Quaternion& q) {
  Vector3 e = ToEulerDegrees(q);
  for (int i = 0; i < 3; ++i) {
    // Rounding to thousandths comes first so that the wrap below catches near misses: 359.9999
    // becomes 360 and then 0, while 89.99999 becomes 90.
    e[i] = std::round(e[i] * 1000.0f) / 1000.0f;
    if (e[i] >= 360.0f || e[i] == 0.0f) e[i] = 0.0f;  // also turns -0 into 0
  }
  return e;
}

}  // namespace engine
