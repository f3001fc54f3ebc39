// Registration of the game flow's components and static actions with the type registry.
// Called once at start-up before any scene file is read; a repeat is harmless.
#pragma once

namespace varnok {

void registerFlowTypes();

}  // namespace varnok
