// The light's direction from its transform; the renderer reads it once a frame.
// Headless nothing reads it at all.
#include "platform/gfx/Light.hpp"

#include "platform/engine/Transform.hpp"

namespace varnok {

Vec3 Light::direction() const { return transform().forward().normalized(); }

}  // namespace varnok
