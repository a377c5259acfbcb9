#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Header lines in the order they were sent or received; names compare case-insensitively.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
// The value of the first header named `name`, empty when there is none.
std::string FindHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  // Whole exchange, connection included; 0 waits for ever.
  double timeoutSeconds = 30;
  // A PEM file of certificate authorities to trust for this request in place of the system's
  // bundle file (a test server's own certificate, say); empty: the system's. Verification of the
  // peer and its host name stays on either way.
  std::string caFile;
};

// How a request failed to produce a response. An HTTP error status (404, 500) is not a failure:
// it arrives as the status with error None.
enum class HttpError { None, Connection, Timeout, Protocol };
const char* HttpErrorName(HttpError error);

struct HttpResponse {
  int status = 0;  // 0 when no response arrived
  HttpHeaders headers;
  std::string body;
  HttpError error = HttpError::None;
  std::string message;  // what went wrong, for logs

  bool succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
  std::string header(std::string_view name) const { return FindHeader(headers, name); }
};

}  // namespace engine
