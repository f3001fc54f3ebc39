// A target that breaks when hit hard enough: it is replaced by its broken version and the
// bodies around are pushed away in proportion to the impact. It never counts a hit.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class breakObject : public Component {
 public:
  ObjectRef brokenObject;      // the template of the broken version
  float magnitudeCol = 10.0f;  // relative speed above which it breaks
  float radius = 4.0f;         // reach of the push-out
  float power = 1.0f;          // push-out force per unit of impact speed
  float upwards = 3.0f;        // lift of the push-out

  void OnCollisionEnter(const Collision& contact) override;

  static void describe(TypeBuilder<breakObject>& t);

 private:
  void breakApart(float impactSpeed);
  void showBreak(Vec3 centre);
  void pushOut(Vec3 centre, float impactSpeed);
  bool broken_ = false;  // two contacts in one step must not break it twice
};

}  // namespace varnok
