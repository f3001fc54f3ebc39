// The eye of a 3D scene: where it stands and where it looks come from its object's transform,
// the lens from here. Game cameras sit at +z looking toward -z (rotation y = 180).
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class Camera : public Component {
 public:
  float fov = 60;     // vertical field of view in degrees
  float near = 0.1f;  // nearest and farthest distances drawn, in metres
  float far = 500;
  Color background{0.55f, 0.75f, 0.95f, 1};  // what shows where nothing is drawn

  static void describe(TypeBuilder<Camera>& t) {
    t.field("fov", &Camera::fov)
        .field("near", &Camera::near)
        .field("far", &Camera::far)
        .field("background", &Camera::background);
  }
};

}  // namespace varnok
