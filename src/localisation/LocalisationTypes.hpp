// Registration of the localisation components with the component registry.
// Called once at start-up before any scene file is read; a repeat is harmless.
#pragma once

namespace varnok {

void registerLocalisationTypes();

}  // namespace varnok
