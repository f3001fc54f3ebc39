// Registration of the scene-side drawing components: camera, light and mesh renderer.
// Called once at start-up before any scene file is read; headless they draw nothing.
#pragma once

namespace varnok {

void registerGfxTypes();

}  // namespace varnok
