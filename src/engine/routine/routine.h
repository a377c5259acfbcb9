#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Identifies a started routine; a zero id is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledTime, UnscaledTime, FixedStep, Until, While, Child };
  Kind kind = Kind::NextFrame;
  double until = 0;          // ScaledTime / UnscaledTime: resume once the clock reaches it
  uint64_t frame = 0;        // NextFrame: resume in a later frame than this one
  std::function<bool()> predicate;
  uint64_t child = 0;        // Child: resume once this routine has finished
};

// The return type of a routine coroutine. It starts suspended and runs once handed to
// Component::StartRoutine (up to its first co_await in that call) or awaited by another routine.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the awaiting one (same owner) and resumes the
  // parent when the child has finished.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
template <class Self>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { static_cast<Self*>(this)->Fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitForSeconds(s): scaled game time (does not advance while the time scale is 0).
struct WaitForSeconds : detail::WaitAwaiter<WaitForSeconds> {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  void Fill(RoutineWait& w) const;
};

// co_await WaitForSecondsRealtime(s): unscaled time.
struct WaitForSecondsRealtime : detail::WaitAwaiter<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  void Fill(RoutineWait& w) const;
};

// co_await NextFrame(): resume in the next frame's routine phase.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
  void Fill(RoutineWait& w) const;
};

// co_await NextFixedStep(): resume after the next fixed step.
struct NextFixedStep : detail::WaitAwaiter<NextFixedStep> {
  void Fill(RoutineWait& w) const { w.kind = RoutineWait::Kind::FixedStep; }
};

// co_await WaitUntil(pred): checked once per frame, starting with the next one.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  void Fill(RoutineWait& w) {
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
  }
};

// co_await WaitWhile(pred): resumes at the first frame the predicate is false.
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  void Fill(RoutineWait& w) {
    w.kind = RoutineWait::Kind::While;
    w.predicate = std::move(predicate);
  }
};

}  // namespace engine
