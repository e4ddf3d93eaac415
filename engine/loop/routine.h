// Resumable routines on C++20 coroutines: `co_await NextFrame{}`, `co_await Seconds{t}`,
// `co_await WaitUntil{pred}` and `co_await OtherRoutine()` (runs it to its end first).
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};
struct Seconds {
  double seconds;
  bool unscaled = false;
};
struct WaitUntil {
  std::function<bool()> ready;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    enum Kind { None, Frame, Time, UnscaledTime, Predicate } kind = None;
    long frame = 0;        // resume on a frame after this one
    double until = 0;      // resume at or after this time
    std::function<bool()> ready;
  };

  struct promise_type {
    Wait wait;
    Handle child;   // innermost awaited routine is resumed instead of this one
    Handle parent;  // resumed when this one ends
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        if (auto p = h.promise().parent) {
          p.promise().child = {};
          return p;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(WaitUntil w);
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine&& r);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaiting a routine runs it at once; the awaiting routine resumes when it ends.
struct Routine::promise_type::ChildAwaiter {
  Routine child;
  bool await_ready() { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) {
    parent.promise().child = child.handle_;
    child.handle_.promise().parent = parent;
    return child.handle_;
  }
  void await_resume() {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
  return ChildAwaiter{std::move(r)};
}

}  // namespace engine
