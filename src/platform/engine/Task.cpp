// The awaitables of timed sequences; the world keeps the suspended sequences themselves.
// A finished sub-sequence hands control straight back to the sequence that awaited it.
#include "platform/engine/Task.hpp"

namespace varnok {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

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
