// The sun of a 3D scene: a directional light shining along its object's forward axis (+z turned
// by the object's rotation), plus the ambient light that reaches every surface.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient{0.35f, 0.37f, 0.42f, 1};

  // The direction the light travels, in world axes.
  Vec3 direction() const;

  static void describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient);
  }
};

}  // namespace varnok
