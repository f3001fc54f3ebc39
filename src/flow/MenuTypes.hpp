// Registration of the home menu and the level indicator with the type registry.
// Called once at start-up before any scene file is read; a repeat is harmless.
#pragma once

namespace varnok {

void registerMenuTypes();

}  // namespace varnok
