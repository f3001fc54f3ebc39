// Running a named operation bound in scene data, as its button would.
// The target component is looked up when the handler runs, so a handler never dangles.
#pragma once

#include "platform/engine/FieldCodec.hpp"

namespace varnok {

// Runs the handler; a missing target or a failure inside is logged, never thrown.
void invokeHandler(const HandlerRef& handler);

}  // namespace varnok
