// The standard coroutine types under one name: <coroutine> where the library has it, the
// Coroutines TS header of older libraries otherwise (emscripten's libc++ 13 has only
// <experimental/coroutine>, which clang 14 accepts for C++20 coroutines).
//
// Symmetric transfer (an await_suspend that returns the handle to run next) compiles to a tail
// call, and in WebAssembly a guaranteed tail call needs the tail-call extension, which older
// phone browsers (iOS Safari before 18.2) lack. VARNOK_SYMMETRIC_TRANSFER is 0 in the browser
// build: there the awaiters return void and the handle to run next is resumed by a loop
// (detail::resumeChain), so a chain of sequences awaiting sequences never grows the stack.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace varnok::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace varnok::coro
#else
#include <experimental/coroutine>
namespace varnok::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace varnok::coro
#endif

#ifndef VARNOK_SYMMETRIC_TRANSFER
#ifdef __EMSCRIPTEN__
#define VARNOK_SYMMETRIC_TRANSFER 0
#else
#define VARNOK_SYMMETRIC_TRANSFER 1
#endif
#endif
