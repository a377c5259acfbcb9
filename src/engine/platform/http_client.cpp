/*
 * Runs HTTP requests on a single worker thread with libcurl's multi interface. Send wraps a
 * request in a Transfer and queues it under the mutex; Run takes the queue, Start configures and
 * adds each handle, and Finish picks up completed ones. Deliver then posts the result to the main
 * thread, where the callback runs. The first Send creates the multi handle and the thread, and
 * Shutdown stops and joins the thread before it frees that handle.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/main_thread.h"

namespace engine {
namespace {

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Names match on any part, so "X-Api-Key" is caught by "key", and harmless names such as "Author"
// are hidden too. The value is checked as well, for credentials under an unexpected name.
bool LooksSecret(const std::string& name, const std::string& value) {
  static const char* const kWords[] = {"key", "token", "auth", "secret", "password", "cookie", "session", "signature", "credential"};
  const std::string lowerName = LowerCase(name);
  for (const char* word : kWords)
    if (lowerName.find(word) != std::string::npos) return true;
  const std::string lowerValue = LowerCase(value);
  return lowerValue.starts_with("bearer ") || lowerValue.starts_with("basic ");
}

// Queries and user information often carry credentials.
std::string LoggableUrl(const std::string& url) {
  std::string out = url.substr(0, url.find_first_of("?#"));
  const size_t authority = out.find("://");
  const size_t start = authority == std::string::npos ? 0 : authority + 3;
  const size_t at = out.find('@', start);
  if (at != std::string::npos && at < out.find('/', start)) out.erase(start, at + 1 - start);
  return out;
}

std::string Describe(const HttpRequest& request) {
  std::string text = request.method + " " + LoggableUrl(request.url);
  if (!request.headers.empty()) {
    text += " [";
    for (size_t i = 0; i < request.headers.size(); ++i) {
      const auto& [name, value] = request.headers[i];
      text += (i ? ", " : "") + name + ": " + (LooksSecret(name, value) ? std::string("<redacted>") : value);
    }
    text += "]";
  }
  if (!request.body.empty()) text += " body " + std::to_string(request.body.size()) + " bytes";
  return text;
}

// Judges the transfer, not the HTTP status: a 404 that arrives whole is CURLE_OK and so None.
HttpError Classify(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return HttpError::Connection;
    default: return HttpError::Protocol;
  }
}

std::string TrimSpaces(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Returning anything but the full byte count would make curl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<HttpHeaders*>(user);
  const std::string_view line(data, size * count);
  // A new status line starts the headers of a later response (after a 100 Continue).
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(TrimSpaces(line.substr(0, colon)), TrimSpaces(line.substr(colon + 1)));
  }
  return size * count;
}

// One request from Send to delivery.
struct Transfer {
  HttpRequest request;
  HttpClient::Callback callback;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  // Set when Send creates the transfer, so the logged time includes waiting in the queue.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  // The easy handle goes first because it still points to the header list. By then it must be out
  // of the multi handle.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Curl is given pointers into the transfer: its body, headers, error buffer and own address. The
// object must therefore stay at one address until the handle is gone, which is why it travels in a
// unique_ptr.
bool Configure(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // Lets Finish get from a curl handle back to its transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  // Curl must not use signals for timeouts, as it runs off the main thread.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.response.body);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t.response.headers);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // 2.5 seconds become 2500. Zero or a negative value gives 0, which curl takes as no time limit.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max(0.0, r.timeoutSeconds) * 1000));
  if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());

  // Without "Expect:" curl waits for a 100 Continue before sending larger bodies.
  t.headers = curl_slist_append(t.headers, "Expect:");
  for (const auto& [name, value] : r.headers)
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

  if (r.method == "HEAD") curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  if (!r.body.empty() || r.method == "POST") {
    // The explicit size lets a body contain zero bytes. Curl does not copy the data, so
    // request.body must stay unchanged during the transfer.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  }
  // Replaces only the method word: a PUT with a body goes out as curl's POST under the name PUT.
  if (r.method != "GET" && r.method != "POST" && r.method != "HEAD")
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  return true;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The mutex guards the queue and both flags. Once the thread runs, other threads touch multi only
// to wake it, until Shutdown has joined the worker.
struct HttpClient::Worker {
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> queued;
  bool stopping = false;
  bool shutDown = false;
  CURLM* multi = nullptr;
  std::thread thread;
  // Results posted to the main thread are delivered only while this is true.
  std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(true);

  void Run();
  void Deliver(std::unique_ptr<Transfer> t);
  void Start(std::unique_ptr<Transfer> t, std::vector<std::unique_ptr<Transfer>>& active);
  void Finish(CURLMsg* msg, std::vector<std::unique_ptr<Transfer>>& active);
};

void HttpClient::Worker::Deliver(std::unique_ptr<Transfer> t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t->started);
  const std::string what = t->request.method + " " + LoggableUrl(t->request.url);
  if (t->response.error == HttpError::None)
    Log::Debug("http: " + what + " -> " + std::to_string(t->response.status) + " in " + std::to_string(ms.count()) + " ms");
  else
    Log::Warn("http: " + what + " failed (" + HttpErrorName(t->response.error) + "): " + t->response.message);
  // The lambda holds its own share of the flag, so it can be checked even after the client is
  // destroyed.
  MainThread::Post([open = open, callback = std::move(t->callback), response = std::move(t->response)] {
    if (*open && callback) callback(response);
  });
}

// A transfer that cannot start is still delivered, as a Protocol error, so its callback hears of
// it.
void HttpClient::Worker::Start(std::unique_ptr<Transfer> t, std::vector<std::unique_ptr<Transfer>>& active) {
  if (!Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
    t->response.error = HttpError::Protocol;
    t->response.message = "cannot start the request";
    Deliver(std::move(t));
    return;
  }
  active.push_back(std::move(t));
}

void HttpClient::Worker::Finish(CURLMsg* msg, std::vector<std::unique_ptr<Transfer>>& active) {
  Transfer* raw = nullptr;
  curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
  auto it = std::ranges::find_if(active, [raw](const auto& t) { return t.get() == raw; });
  if (it == active.end()) return;
  std::unique_ptr<Transfer> t = std::move(*it);
  active.erase(it);
  curl_multi_remove_handle(multi, t->easy);

  // Stays 0 when no response arrived.
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  t->response.status = int(status);
  t->response.error = Classify(msg->data.result);
  if (t->response.error != HttpError::None)
    t->response.message = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
  Deliver(std::move(t));
}

void HttpClient::Worker::Run() {
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> incoming;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      // Swapping keeps the lock short, so Send does not wait while curl works.
      incoming.swap(queued);
    }
    for (auto& t : incoming) Start(std::move(t), active);

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
      if (msg->msg == CURLMSG_DONE) Finish(msg, active);
    // Sleeps for up to a second, but socket activity or curl_multi_wakeup ends it early. A wakeup
    // sent before the poll begins is remembered, so a request queued in between is not delayed.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Handles must leave the multi handle before the vector destroys the transfers. Their callbacks
  // are not called.
  for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
  if (!active.empty()) Log::Info("http: cancelled " + std::to_string(active.size()) + " requests at shutdown");
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) { GlobalInit(); }

HttpClient::~HttpClient() { Shutdown(); }

// Failures are posted like results, so the callback does not run inside Send while the lock is
// held.
void HttpClient::Send(HttpRequest request, Callback callback) {
  Log::Debug("http: " + Describe(request));
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->callback = std::move(callback);
  Worker& w = *worker_;
  std::lock_guard lock(w.mutex);
  if (w.shutDown) {
    Log::Warn("http: client is shut down; dropped " + t->request.method + " " + LoggableUrl(t->request.url));
    return;
  }
  if (!w.multi) {
    w.multi = curl_multi_init();
    if (!w.multi) {
      t->response.error = HttpError::Protocol;
      t->response.message = "cannot start the HTTP worker";
      w.Deliver(std::move(t));
      return;
    }
    // The new thread waits at the mutex until Send has queued the request and returned.
    w.thread = std::thread([&w] { w.Run(); });
  }
  w.queued.push_back(std::move(t));
  curl_multi_wakeup(w.multi);
}

// Does nothing on a second call, such as the destructor's after an explicit Shutdown.
void HttpClient::Shutdown() {
  Worker& w = *worker_;
  {
    std::lock_guard lock(w.mutex);
    if (w.shutDown) return;
    w.shutDown = true;
    w.stopping = true;
    *w.open = false;
    if (w.multi) curl_multi_wakeup(w.multi);
  }
  // Joined outside the lock, because Run needs the mutex to see the stop flag. After this the
  // queue needs no lock: the worker is gone and Send refuses new requests.
  if (w.thread.joinable()) w.thread.join();
  w.queued.clear();
  if (w.multi) curl_multi_cleanup(w.multi);
  w.multi = nullptr;
}

}  // namespace engine
