#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine::vendors::firebase {

// The outcome of an asynchronous Firebase call, handed to its continuation on the main thread.
// A faulted task carries the error's message; a successful one its value.
template <class T>
struct TaskResult {
  T value{};
  std::string error;

  bool faulted() const { return !error.empty(); }
  static TaskResult Success(T v) { return {std::move(v), {}}; }
  static TaskResult Fault(std::string message) { return {T{}, std::move(message)}; }
};

// For tasks without a value.
struct Unit {};
using VoidResult = TaskResult<Unit>;

template <class T>
using Continuation = std::function<void(const TaskResult<T>&)>;

}  // namespace engine::vendors::firebase
