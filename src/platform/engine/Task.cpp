// The awaitables of timed sequences; the world keeps the suspended sequences themselves.
// A finished sub-sequence hands control straight back to the sequence that awaited it: by
// symmetric transfer, or in the browser build through resumeChain's loop.
#include "platform/engine/Task.hpp"

namespace varnok {

#if VARNOK_SYMMETRIC_TRANSFER

coro::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  return coro::noop_coroutine();
}

void detail::resumeChain(coro::coroutine_handle<> h) { h.resume(); }

#else

namespace {
// The coroutine to run once the running one has suspended; set only by an awaiter, right
// before its coroutine suspends, so the innermost resumeChain under way takes it.
coro::coroutine_handle<> g_next;
}  // namespace

void detail::resumeNext(coro::coroutine_handle<> h) noexcept { g_next = h; }

void Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) detail::resumeNext(next);
}

void detail::resumeChain(coro::coroutine_handle<> h) {
  g_next = {};
  h.resume();
  while (coro::coroutine_handle<> next = std::exchange(g_next, {})) next.resume();
}

#endif

WaitAwaiter wait(double seconds) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::GameTime;
  c.until = detail::currentGameTime() + seconds;
  c.notBeforeFrame = detail::currentFrame() + 1;
  return {std::move(c)};
}

WaitAwaiter nextFrame() {
  WaitCondition c;
  c.kind = WaitCondition::Kind::NextFrame;
  c.notBeforeFrame = detail::currentFrame() + 1;
  return {std::move(c)};
}

WaitAwaiter waitUntil(std::function<bool()> ready) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Predicate;
  c.predicate = std::move(ready);
  c.notBeforeFrame = detail::currentFrame() + 1;
  return {std::move(c)};
}

}  // namespace varnok
