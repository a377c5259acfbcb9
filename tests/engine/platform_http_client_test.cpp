#include <gtest/gtest.h>
#include <httplib.h>


#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/main_thread.h"
#include "engine/runtime.h"
#include "engine/refusing_port.h"

namespace engine {
namespace {

// Every field but the certificate file, which these loopback servers never need.
HttpRequest MakeRequest(std::string method, std::string url, HttpHeaders headers, std::string body,
                        double timeoutSeconds) {
  HttpRequest r;
  r.method = std::move(method);
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.body = std::move(body);
  r.timeoutSeconds = timeoutSeconds;
  return r;
}

using namespace std::chrono_literals;

// Waits for a condition that another thread makes true; false after a generous deadline.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A loopback server on an ephemeral port. Handlers that hold a request wait on `Release`.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.new_task_queue = [] { return new httplib::ThreadPool(24); };
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    WaitFor([this] { return server_.is_running(); });
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  httplib::Server& operator*() { return server_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Blocks a handler until Release() (or the server shuts down).
  void Hold() {
    std::unique_lock lock(mutex_);
    ++held_;
    changed_.notify_all();
    changed_.wait_for(lock, 10s, [this] { return released_; });
  }
  int held() {
    std::lock_guard lock(mutex_);
    return held_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  bool released_ = false;
};

using testing::RefusingPort;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Drain(); }
  void TearDown() override { MainThread::Drain(); }

  // Sends one request and returns its response once it has been delivered by a drain.
  HttpResponse Exchange(HttpRequest request) {
    std::optional<HttpResponse> response;
    client_.Send(std::move(request), [&](const HttpResponse& r) { response = r; });
    EXPECT_TRUE(WaitFor([&] {
      MainThread::Drain();
      return response.has_value();
    }));
    return response.value_or(HttpResponse{});
  }

  LoopbackServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, DeliversStatusHeadersAndBody) {
  (*server_).Post("/feedback/api/create-feedback", [](const httplib::Request& req, httplib::Response& res) {
    res.status = 201;
    res.set_header("X-Echo-Key", req.get_header_value("Api-Key"));
    res.set_header("X-Method", req.method);
    res.set_content("got " + req.body + " as " + req.get_header_value("Content-Type"), "text/plain");
  });
  const HttpResponse r = Exchange(MakeRequest("POST", server_.Url("/feedback/api/create-feedback"),
                                   {{"Api-Key", "k-123"}, {"Content-Type", "application/json"}},
                                   R"({"a":1})", 5));
  EXPECT_EQ(r.error, HttpError::None) << r.message;
  EXPECT_EQ(r.status, 201);
  EXPECT_TRUE(r.succeeded());
  EXPECT_EQ(r.body, R"(got {"a":1} as application/json)");
  EXPECT_EQ(r.header("x-echo-key"), "k-123");
  EXPECT_EQ(r.header("X-METHOD"), "POST");
  EXPECT_EQ(r.header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, SendsTheGivenMethodAndBody) {
  const auto echo = [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Method", req.method);
    res.set_content(req.method + ":" + req.body, "text/plain");
  };
  (*server_).Put("/r", echo);
  (*server_).Delete("/r", echo);
  (*server_).Patch("/r", echo);
  (*server_).Get("/r", echo);
  struct Case {
    const char *method, *body, *expectedBody;
  };
  const Case cases[] = {
      {"GET", "", "GET:"}, {"PUT", "p", "PUT:p"}, {"DELETE", "", "DELETE:"}, {"PATCH", "{}", "PATCH:{}"}, {"HEAD", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const HttpResponse r = Exchange(MakeRequest(c.method, server_.Url("/r"), {}, c.body, 5));
    EXPECT_EQ(r.status, 200) << r.message;
    EXPECT_EQ(r.header("X-Method"), c.method);
    EXPECT_EQ(r.body, c.expectedBody);
  }
}

TEST_F(HttpClientTest, ErrorAndRedirectStatusesAreResponsesNotFailures) {
  (*server_).Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("oops", "text/plain");
  });
  (*server_).Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://127.0.0.2:1/elsewhere");
  });
  const HttpResponse missing = Exchange(MakeRequest("GET", server_.Url("/missing"), {}, "", 5));
  EXPECT_EQ(missing.error, HttpError::None);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.succeeded());
  const HttpResponse failing = Exchange(MakeRequest("GET", server_.Url("/teapot"), {}, "", 5));
  EXPECT_EQ(failing.error, HttpError::None);
  EXPECT_EQ(failing.status, 500);
  EXPECT_EQ(failing.body, "oops");
  const HttpResponse moved = Exchange(MakeRequest("GET", server_.Url("/moved"), {{"Api-Key", "k"}}, "", 5));
  EXPECT_EQ(moved.error, HttpError::None) << moved.message;
  EXPECT_EQ(moved.status, 302);
  EXPECT_EQ(moved.header("Location"), "http://127.0.0.2:1/elsewhere");
}

TEST_F(HttpClientTest, ClassifiesFailures) {
  (*server_).Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server_.Hold();
    res.set_content("late", "text/plain");
  });
  RefusingPort refusing;
  struct Case {
    const char* name;
    HttpRequest request;
    HttpError error;
  };
  const Case cases[] = {
      {"refused", MakeRequest("GET", refusing.Url(), {}, "", 5), HttpError::Connection},
      {"timeout", MakeRequest("GET", server_.Url("/slow"), {}, "", 0.2), HttpError::Timeout},
      {"bad scheme", MakeRequest("GET", "gopher://127.0.0.1/", {}, "", 5), HttpError::Protocol},
      {"malformed", MakeRequest("GET", "http://[::1", {}, "", 5), HttpError::Protocol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    const HttpResponse r = Exchange(c.request);
    EXPECT_EQ(r.error, c.error) << HttpErrorName(r.error) << ": " << r.message;
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(capture.Count(LogLevel::Warn), 1u) << "a failure is logged with its kind";
  }
}

TEST_F(HttpClientTest, ResultsWaitForTheMainThreadToDrain) {
  (*server_).Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  Runtime runtime;
  std::thread::id deliveredOn;
  int calls = 0;
  client_.Send(MakeRequest("GET", server_.Url("/hello"), {}, "", 5), [&](const HttpResponse& r) {
    ++calls;
    deliveredOn = std::this_thread::get_id();
    EXPECT_EQ(r.body, "hi");
  });
  ASSERT_TRUE(WaitFor([] { return MainThread::pendingCount() > 0; })) << "the worker finished the request";
  EXPECT_EQ(calls, 0) << "nothing is delivered before the frame drains";
  runtime.Step(1.0 / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  runtime.Step(1.0 / 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ManyRequestsAreInFlightAtOnce) {
  // Every handler waits until all requests have arrived: serial handling would never finish.
  // Six fit the test server's listen backlog of 5; more would see dropped connection attempts,
  // retried only after a second.
  constexpr int kRequests = 6;
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
  (*server_).Get(R"(/n/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex);
    ++count;
    arrived.notify_all();
    arrived.wait_for(lock, 5s, [&] { return count == kRequests; });
    res.set_content(req.matches[1].str(), "text/plain");
  });
  std::vector<std::string> bodies(kRequests);
  int done = 0;
  for (int i = 0; i < kRequests; ++i)
    client_.Send(MakeRequest("GET", server_.Url("/n/" + std::to_string(i)), {}, "", 10), [&, i](const HttpResponse& r) {
      bodies[i] = r.body;
      ++done;
    });
  ASSERT_TRUE(WaitFor([&] {
    MainThread::Drain();
    return done == kRequests;
  }, 8000ms));
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(bodies[i], std::to_string(i));
  EXPECT_EQ(count, kRequests);
}

TEST_F(HttpClientTest, ShutdownCancelsInFlightAndUndeliveredRequests) {
  (*server_).Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server_.Hold();
    res.set_content("late", "text/plain");
  });
  (*server_).Get("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("now", "text/plain"); });
  int calls = 0;
  client_.Send(MakeRequest("GET", server_.Url("/fast"), {}, "", 5), [&](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(WaitFor([] { return MainThread::pendingCount() > 0; }));
  client_.Send(MakeRequest("GET", server_.Url("/slow"), {}, "", 30), [&](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(WaitFor([&] { return server_.held() == 1; }));

  const auto start = std::chrono::steady_clock::now();
  client_.Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "shutdown does not wait for the server";
  server_.Release();
  MainThread::Drain();
  EXPECT_EQ(calls, 0) << "no callback runs after shutdown, not even for a finished request";

  LogCapture capture;
  client_.Send(MakeRequest("GET", server_.Url("/fast"), {}, "", 5), [&](const HttpResponse&) { ++calls; });
  EXPECT_TRUE(capture.Contains("shut down"));
  MainThread::Drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, LogsNeverShowCredentials) {
  (*server_).Get("/p", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  LogCapture capture;
  Log::SetMinimumLevel(LogLevel::Debug);
  Exchange(MakeRequest("GET", server_.Url("/p?api_key=query-secret"),
            {{"Api-Key", "header-secret-1"}, {"Authorization", "Bearer header-secret-2"},
             {"X-Custom", "Bearer header-secret-3"}, {"Accept", "application/json"}},
            "", 5));
  Exchange(MakeRequest("GET", "http://user:password-secret@127.0.0.1:1/", {}, "", 5));
  std::string all;
  for (const auto& line : capture.Lines()) all += line + "\n";
  for (const char* secret : {"query-secret", "header-secret", "password-secret"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in:\n" << all;
  EXPECT_NE(all.find("Api-Key"), std::string::npos) << "header names are logged:\n" << all;
  EXPECT_NE(all.find("application/json"), std::string::npos) << "harmless values are logged:\n" << all;
}

}  // namespace
}  // namespace engine
