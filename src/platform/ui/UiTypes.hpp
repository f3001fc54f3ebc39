// Registration of the interface controls with the component registry.
// Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerUiTypes();

}  // namespace varnok
