// Registration of the thrower and the reload engines with the type registry.
// Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerThrowTypes();

}  // namespace varnok
