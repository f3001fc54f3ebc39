// Timed sequences: C++20 coroutines that the world resumes on the scaled game clock.
// A sequence awaits wait(seconds), nextFrame(), waitUntil(condition) or another Task.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/Coroutine.hpp"

namespace varnok {

namespace detail {
// Resumes `h` and then, in a build without symmetric transfer, every coroutine that the ones it
// ran handed control to, one after the other (see Coroutine.hpp); the world resumes sequences
// only through it.
void resumeChain(coro::coroutine_handle<> h);
#if !VARNOK_SYMMETRIC_TRANSFER
// Names the coroutine that resumeChain runs next, once the running one has suspended.
void resumeNext(coro::coroutine_handle<> h) noexcept;
#endif
}  // namespace detail

// A lazily started coroutine. Owned by the sequence that runs it (or by the Task that
// awaits it), so destroying the owner frees the whole chain of suspended frames.
class Task {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
#if VARNOK_SYMMETRIC_TRANSFER
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
#else
    void await_suspend(Handle h) noexcept;
#endif
    void await_resume() noexcept {}
  };

  struct promise_type {
    coro::coroutine_handle<> continuation;
    std::exception_ptr error;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

  // Awaiting a Task runs it as a sub-sequence and resumes the caller when it ends.
  bool await_ready() const noexcept { return done(); }
#if VARNOK_SYMMETRIC_TRANSFER
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> caller) noexcept {
    handle_.promise().continuation = caller;
    return handle_;
  }
#else
  void await_suspend(coro::coroutine_handle<> caller) noexcept {
    handle_.promise().continuation = caller;
    detail::resumeNext(handle_);
  }
#endif
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended sequence waits for; the world checks it once per frame.
struct WaitCondition {
  enum class Kind { NextFrame, GameTime, Predicate };
  Kind kind = Kind::NextFrame;
  double until = 0;                 // game clock, for GameTime
  uint64_t notBeforeFrame = 0;      // never resumes in the frame that suspended it
  std::function<bool()> predicate;  // for Predicate
};

namespace detail {
// Records the innermost suspended coroutine and its wait in the sequence being run.
void suspendCurrentSequence(coro::coroutine_handle<> leaf, WaitCondition condition);
double currentGameTime();
uint64_t currentFrame();
}  // namespace detail

struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) {
    detail::suspendCurrentSequence(h, std::move(condition));
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (a stopped clock never ends the wait).
WaitAwaiter wait(double seconds);
// Waits until the next frame's sequence phase.
WaitAwaiter nextFrame();
// Waits until `ready` returns true, checked once per frame.
WaitAwaiter waitUntil(std::function<bool()> ready);

}  // namespace varnok
