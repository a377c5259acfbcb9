#pragma once

#include <functional>
#include <memory>

#include "engine/platform/http_message.h"

namespace engine {

// HTTP on libcurl. Requests run concurrently on one worker thread; each callback is called once,
// on the main thread, when MainThread::Drain runs after the request finished. The game's client
// is the runtime's: Runtime::Current().Service<HttpClient>().
//
// Redirects are not followed: a 3xx arrives as the response, with its Location header, so
// credentials in headers never travel to another host.
//
// Logs name the method, the URL without its query and the header names; values of headers that
// look like credentials (API keys, tokens, cookies) and bodies are never logged.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any thread. Ignored with a warning after Shutdown.
  void Send(HttpRequest request, Callback callback);

  // Cancels every request, drops results not yet delivered (their callbacks never run) and
  // joins the worker. Also done by the destructor.
  void Shutdown();

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
