// Registration of the intro flight and the sprite animation with the type registry.
// Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerIntroTypes();

}  // namespace varnok
