/*
 * Joins overlapping connectivity questions into one request. Probe queues each callback and sends
 * only when the queue was empty; Answer stores the result and then serves the whole queue.
 */
#include "publisher_sdk/connectivity/connectivity_probe.h"

#include <utility>

#include "engine/platform/http_client.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/network.h"
#include "engine/runtime.h"

namespace Orvane {

ConnectivityProbe::ConnectivityProbe() : state_(std::make_shared<State>()) {}

void ConnectivityProbe::Answer(const std::weak_ptr<State>& weak, bool reachable) {
  std::shared_ptr<State> state = weak.lock();
  if (!state) return;
  state->reachable = reachable;
  // Without a runtime the time is 0, which still counts as answered, since the starting value is
  // -1.
  state->answeredAt = engine::Runtime::Exists() ? engine::Runtime::Current().time().unscaledTime() : 0;
  // The queue is emptied before the callbacks run, so one of them can start a new probe.
  for (auto& done : std::exchange(state->waiting, {}))
    if (done) done(reachable);
}

void ConnectivityProbe::Probe(const std::string& address, std::function<void(bool)> done) {
  // Read before the push, which itself makes probing() true. Null callbacks are queued as well for
  // that reason.
  const bool alreadySent = probing();
  state_->waiting.push_back(std::move(done));
  if (alreadySent) return;
  std::weak_ptr<State> weak = state_;
  if (engine::Network::forcedOffline() || address.empty()) {
    // Forced offline wins over an empty address.
    const bool reachable = !engine::Network::forcedOffline();
    engine::MainThread::Post([weak, reachable] { Answer(weak, reachable); });
    return;
  }
  engine::HttpRequest request;
  request.method = "GET";
  request.url = address;
  request.timeoutSeconds = kTimeoutSeconds;
  engine::Runtime::Current().Service<engine::HttpClient>().Send(
      std::move(request), [weak](const engine::HttpResponse& response) {
        Answer(weak, response.error == engine::HttpError::None && response.status > 0);
      });
}

}  // namespace Orvane
