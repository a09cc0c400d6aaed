#pragma once
// Routines: C++20 coroutines that wait across frames. A routine is owned by a component
// (Component::StartRoutine) and dies with it, so `this` inside it is always valid.
//
//   Routine WaitLevelSpawn() {
//     co_await Wait::Seconds(0.5f);
//     co_await Wait::Until([this] { return ready; });
//     co_await OtherRoutine();          // runs the nested routine to its end
//   }
//
// Waits are checked by the world's scheduler: fixed-step waits after each physics step,
// all others after Update, never in the frame in which they began.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Until, NextFrame, FixedStep, Child };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double seconds = 0;               // Seconds / RealSeconds: the duration asked for
  double until = -1;                // the clock value to reach; set by the scheduler
  std::function<bool()> predicate;  // Until
  int64_t sinceFrame = -1;          // the frame the wait began (set by the scheduler)
  int64_t sinceFixedStep = -1;      // the fixed step the wait began

  static WaitState Of(WaitKind kind, double seconds = 0) {
    WaitState w;
    w.kind = kind;
    w.seconds = seconds;
    return w;
  }
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<promise_type> child;   // the nested routine being awaited
    std::coroutine_handle<promise_type> parent;  // who awaits this one
    bool failed = false;
    bool fresh = true;  // the wait was just set and not yet stamped by the scheduler

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto p = h.promise().parent) return p;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  // Awaiting a routine runs it as a nested routine and resumes when it ends.
  struct Awaiter {
    Routine& routine;
    Handle parent{};
    bool await_ready() const noexcept { return routine.Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
      parent = awaiting;
      routine.handle_.promise().parent = awaiting;
      awaiting.promise().child = routine.handle_;
      awaiting.promise().wait = WaitState::Of(WaitKind::Child);
      return routine.handle_;
    }
    void await_resume() noexcept {
      if (parent) {
        parent.promise().child = {};
        parent.promise().wait = WaitState();
      }
    }
  };
  Awaiter operator co_await() & { return Awaiter{*this}; }
  Awaiter operator co_await() && { return Awaiter{*this}; }

 private:
  Handle handle_;
};

// The id of a started routine; it can be awaited (resumes when that routine ends).
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Sets the awaiting routine's wait state; the scheduler resumes it when the wait is over.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = std::move(state);
    h.promise().fresh = true;
  }
  void await_resume() noexcept {}
};
}  // namespace detail

namespace Wait {
// Game time (scaled by Time::timeScale).
inline detail::WaitAwaiter Seconds(double s) { return {WaitState::Of(WaitKind::Seconds, s)}; }
// Real (unscaled) time; virtual in headless runs.
inline detail::WaitAwaiter RealSeconds(double s) {
  return {WaitState::Of(WaitKind::RealSeconds, s)};
}
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
  WaitState w = WaitState::Of(WaitKind::Until);
  w.predicate = std::move(pred);
  return {std::move(w)};
}
inline detail::WaitAwaiter NextFrame() { return {WaitState::Of(WaitKind::NextFrame)}; }
// Resumes after the next physics step.
inline detail::WaitAwaiter FixedStep() { return {WaitState::Of(WaitKind::FixedStep)}; }
}  // namespace Wait

}  // namespace engine
