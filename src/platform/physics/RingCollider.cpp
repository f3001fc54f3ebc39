// The ring as capsules along its chords: round in section like a real rim, so a ball glances
// off it instead of catching on edges.
#include "platform/physics/RingCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/CompoundShapes.hpp"

namespace varnok {

void RingCollider::describe(TypeBuilder<RingCollider>& type) {
  type.field("radius", &RingCollider::radius)
      .field("tube", &RingCollider::tube)
      .field("segments", &RingCollider::segments);
}

void RingCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  float across = std::max(std::fabs(context.scale.x), std::fabs(context.scale.z));
  addRing(out, shapeSize(radius * across, "radius", context),
          shapeSize(tube * largestAxis(context.scale), "tube", context),
          segmentCount(segments, context));
}

}  // namespace varnok
