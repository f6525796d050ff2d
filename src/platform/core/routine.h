// Timed routines as C++20 coroutines: co_await Wait::Frame(), Wait::Seconds(s), Wait::Until(pred), ...
// A coroutine lambda's captures live in the lambda object, so that object must outlive the
// routine; member functions and free functions taking arguments by value are safest.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace pel {

class Component;
class Routine;
namespace detail {
struct RoutineState;
}

/// What a routine waits for; the engine resumes it in a later frame's routine phase.
struct WaitSpec {
  enum class Kind { None, Frame, Seconds, RealSeconds, Until, While, Routine };
  Kind kind = Kind::None;
  float seconds = 0;
  std::function<bool()> pred;
  std::shared_ptr<detail::RoutineState> other;
};

namespace Wait {
inline WaitSpec Make(WaitSpec::Kind k, float s = 0, std::function<bool()> pred = {}) {
  WaitSpec w;
  w.kind = k;
  w.seconds = s;
  w.pred = std::move(pred);
  return w;
}
inline WaitSpec Frame() { return Make(WaitSpec::Kind::Frame); }
/// Scaled seconds: follows Time::timeScale, never elapses while it is 0.
inline WaitSpec Seconds(float s) { return Make(WaitSpec::Kind::Seconds, s); }
inline WaitSpec RealSeconds(float s) { return Make(WaitSpec::Kind::RealSeconds, s); }
/// Resumes in the first later frame in which pred() is true.
inline WaitSpec Until(std::function<bool()> pred) { return Make(WaitSpec::Kind::Until, 0, std::move(pred)); }
/// Resumes in the first later frame in which pred() is false.
inline WaitSpec While(std::function<bool()> pred) { return Make(WaitSpec::Kind::While, 0, std::move(pred)); }
}  // namespace Wait

/// Handle to a started routine; empty once it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : s_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<detail::RoutineState> state() const { return s_.lock(); }
  bool operator==(const RoutineHandle& o) const { return state() == o.state(); }

 private:
  std::weak_ptr<detail::RoutineState> s_;
};

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    int64_t waitFrame = -1;
    double waitTarget = 0;
    Component* host = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      promise_type* p;
      WaitSpec spec;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept { p->SetWait(std::move(spec)); }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitSpec w) { return Awaiter{this, std::move(w)}; }
    /// Waits until another routine has ended.
    Awaiter await_transform(const RoutineHandle& h);
    /// Starts `r` on this routine's host and waits for it to end.
    Awaiter await_transform(Routine&& r);
    void SetWait(WaitSpec w);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Runs to the next wait by hand, ignoring what the wait asks; false once the routine has ended.
  bool MoveNext();
  bool Done() const { return !h_ || h_.done(); }
  bool Valid() const { return static_cast<bool>(h_); }
  /// The wait the routine stopped at.
  const WaitSpec& Current() const { return h_.promise().wait; }
  promise_type& promise() const { return h_.promise(); }
  /// Whether the current wait is satisfied in this frame.
  bool WaitSatisfied() const;

 private:
  std::coroutine_handle<promise_type> h_;
};

namespace detail {
struct RoutineState {
  Routine routine;
  Component* host = nullptr;
  std::shared_ptr<struct Life> hostLife;
  bool stopped = false;
  bool finished = false;
  bool isInvoke = false;  ///< delayed call: survives deactivation and StopAllRoutines
  std::string name;
  int64_t order = 0;
};
}  // namespace detail

}  // namespace pel
