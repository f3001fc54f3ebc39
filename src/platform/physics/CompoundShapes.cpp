// Hollow shapes as compounds of convex pieces. The pieces overlap a little, so a ball rolling
// along a rim or a wall never finds a seam to slip through.
#include "platform/physics/CompoundShapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/DebugLog.hpp"
#include "platform/physics/PaddedShapes.hpp"

namespace varnok {

namespace {

// Turning about y by -angle takes the x axis to (cos angle, 0, sin angle).
btTransform radialPlacement(float angle, float distance, float y) {
  btQuaternion turn(btVector3(0, 1, 0), -angle);
  return btTransform(turn, btVector3(distance * std::cos(angle), y, distance * std::sin(angle)));
}

void addBox(ShapeParts& out, btVector3 minCorner, btVector3 maxCorner) {
  btVector3 half = (maxCorner - minCorner) * 0.5f;
  if (half.x() <= 0 || half.y() <= 0 || half.z() <= 0) return;
  out.add(paddedBox(half),
          btTransform(btQuaternion::getIdentity(), (minCorner + maxCorner) * 0.5f));
}
}  // namespace

int segmentCount(int requested, const ShapeContext& context) {
  int count = std::clamp(requested, 3, 128);
  if (count != requested)
    debugLog("collider on " + context.ownerName + ": " + std::to_string(requested) +
             " segments is out of range; using " + std::to_string(count));
  return count;
}

void addRing(ShapeParts& out, float radius, float tube, int segments) {
  float step = kTwoPi / static_cast<float>(segments);
  float halfChord = radius * std::sin(step * 0.5f);
  float chordDistance = radius * std::cos(step * 0.5f);
  for (int i = 0; i < segments; ++i) {
    float angle = (static_cast<float>(i) + 0.5f) * step;
    // The capsule's own axis is z; the placement turns x outwards, which turns z along the chord.
    out.add(paddedCapsule(2, tube, 2 * halfChord), radialPlacement(angle, chordDistance, 0));
  }
}

void addTubeWall(ShapeParts& out, float innerRadius, float wall, float bottomY, float topY,
                 int segments) {
  if (topY <= bottomY) return;
  float step = kTwoPi / static_cast<float>(segments);
  float outer = innerRadius + wall;
  float halfWidth = outer * std::tan(step * 0.5f);
  btVector3 half(wall * 0.5f, (topY - bottomY) * 0.5f, halfWidth);
  float y = (topY + bottomY) * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float angle = (static_cast<float>(i) + 0.5f) * step;
    out.add(paddedBox(half), radialPlacement(angle, innerRadius + wall * 0.5f, y));
  }
}

void addDisk(ShapeParts& out, float radius, float bottomY, float topY) {
  if (topY <= bottomY) return;
  btVector3 half(radius, (topY - bottomY) * 0.5f, radius);
  out.add(paddedCylinder(1, half),
          btTransform(btQuaternion::getIdentity(), btVector3(0, (topY + bottomY) * 0.5f, 0)));
}

void addPlateWithHole(ShapeParts& out, float holeRadius, float halfX, float halfZ, float thickness,
                      int segments, const ShapeContext& context) {
  float step = kTwoPi / static_cast<float>(segments);
  // A square frame surrounds a ring of boxes; the ring reaches past the square's corners.
  float square = holeRadius * 1.25f;
  float ringOuter = square * std::sqrt(2.0f) / std::cos(step * 0.5f) * 1.01f;
  if (halfX < ringOuter || halfZ < ringOuter) {
    debugLog("HoleCollider on " + context.ownerName +
             ": the plate is too small for its hole; widened to " + std::to_string(2 * ringOuter));
    halfX = std::max(halfX, ringOuter);
    halfZ = std::max(halfZ, ringOuter);
  }
  float y = -thickness * 0.5f;
  btVector3 half((ringOuter - holeRadius) * 0.5f, thickness * 0.5f,
                 ringOuter * std::tan(step * 0.5f));
  for (int i = 0; i < segments; ++i) {
    float angle = (static_cast<float>(i) + 0.5f) * step;
    out.add(paddedBox(half), radialPlacement(angle, (holeRadius + ringOuter) * 0.5f, y));
  }
  addBox(out, {-halfX, -thickness, -halfZ}, {-square, 0, halfZ});
  addBox(out, {square, -thickness, -halfZ}, {halfX, 0, halfZ});
  addBox(out, {-square, -thickness, square}, {square, 0, halfZ});
  addBox(out, {-square, -thickness, -halfZ}, {square, 0, -square});
}

}  // namespace varnok
