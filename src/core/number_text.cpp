/*
 * Parses an int or float from text by trimming it and then requiring the number to fill all that
 * is left.
 */
#include "core/number_text.h"

#include <charconv>

namespace Pelko::Runtime {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes no leading plus, so "+5" is cut to "5"; a lone "+" stays and fails.
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects "12px", where parsing stops after 12; a number too large for T sets
  // error.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

}  // namespace Pelko::Runtime
