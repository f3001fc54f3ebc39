// Registers the drawing components under the names that scene files use.
// Registering twice is harmless, so tests may call it freely.
#include "platform/gfx/GfxTypes.hpp"

#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/gfx/MeshRenderer.hpp"

namespace varnok {

void registerGfxTypes() {
  auto& r = TypeRegistry::global();
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<MeshRenderer>("MeshRenderer");
}

}  // namespace varnok
