// A component's process-wide (static) state, declared once. The component lists its static fields
// in one list macro, an X(type, name, default) entry a line, and expands it in its class with
// VARNOK_STATIC_STATE: that declares each field starting at its default, `resetStatics()` puts
// every field back to it (between runs and tests), and `eachStatic(visit)` hands each field with
// its name to whoever shows them (the runner's dump). A field added to the list is thereby
// declared, defaulted, reset and dumped; multiEndEngine.hpp shows the form. An empty default is
// the type's own ({}); a comment inside the list must be a block comment, since a line comment
// would swallow the line's continuation.
#pragma once

#include <nlohmann/json.hpp>

#define VARNOK_STATIC_DECLARE(type, name, ...) static inline type name{__VA_ARGS__};
#define VARNOK_STATIC_RESET(type, name, ...) name = type{__VA_ARGS__};
#define VARNOK_STATIC_VISIT(type, name, ...) visit(#name, name);

#define VARNOK_STATIC_STATE(LIST)                          \
  LIST(VARNOK_STATIC_DECLARE)                              \
  static void resetStatics() { LIST(VARNOK_STATIC_RESET) } \
  template <class Visit>                                   \
  static void eachStatic(Visit&& visit) {                  \
    LIST(VARNOK_STATIC_VISIT)                              \
  }

namespace varnok {

// The static fields of C by name, in the order of its list.
template <class C>
nlohmann::ordered_json staticStateJson() {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  C::eachStatic([&](const char* name, const auto& value) { j[name] = value; });
  return j;
}

}  // namespace varnok
