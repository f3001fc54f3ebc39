// What every fuzz target uses to state its invariants: a broken one prints what broke and aborts,
// which libFuzzer reports as a crash and saves the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace varnok::fuzz {

[[noreturn]] inline void invariantBroken(const char* condition, const char* why, const char* file,
                                         int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, why, condition);
  std::abort();
}

}  // namespace varnok::fuzz

#define FUZZ_CHECK(condition, why) \
  ((condition) ? void() : ::varnok::fuzz::invariantBroken(#condition, why, __FILE__, __LINE__))
