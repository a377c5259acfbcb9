/*
 * Looks up headers and names error kinds for HTTP messages.
 */
#include "engine/platform/http_message.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Ignores case and returns the first match when a name repeats. An absent header and one with an
// empty value both give an empty string.
std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
  const auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
  for (const auto& [key, value] : headers)
    if (std::ranges::equal(key, name, same)) return value;
  return {};
}

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Connection: return "connection";
    case HttpError::Timeout: return "timeout";
    case HttpError::Protocol: return "protocol";
  }
  return "?";
}

}  // namespace engine
