// Registration of the target and trigger components with the type registry.
// Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerTargetTypes();

}  // namespace varnok
