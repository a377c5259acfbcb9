#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// Asks whether the network can be reached: a GET of the configured address with a short
// timeout, sent by the engine's HTTP worker and answered on the main thread. Any HTTP answer
// counts as reachable. An empty address means "assume online"; a network forced offline
// (--offline, tests) answers unreachable without sending anything. Answers always come later,
// never inside the call.
class ConnectivityProbe {
 public:
  static constexpr double kTimeoutSeconds = 3;

  ConnectivityProbe();

  // Sends a probe unless one is under way; every caller waiting on it gets its answer.
  void Probe(const std::string& address, std::function<void(bool reachable)> done);
  // The last answer; reachable until a probe has said otherwise.
  bool reachable() const { return state_->reachable; }
  bool probing() const { return !state_->waiting.empty(); }
  // Unscaled seconds at which the last answer came.
  double answeredAt() const { return state_->answeredAt; }

 private:
  struct State {
    bool reachable = true;
    double answeredAt = -1;
    std::vector<std::function<void(bool)>> waiting;
  };
  // Answers reach the state only while the probe exists.
  static void Answer(const std::weak_ptr<State>& state, bool reachable);
  std::shared_ptr<State> state_;
};

}  // namespace Orvane
