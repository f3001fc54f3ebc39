// Shape bookkeeping for bodies, and the guard that keeps shape sizes positive.
// Shapes are freed only with the body that refers to them.
#include "platform/physics/ShapeParts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {
constexpr float kSmallestSize = 0.001f;
}

void ShapeParts::beginCollider(const btTransform& frame, size_t owner) {
  frame_ = frame;
  owner_ = owner;
}

void ShapeParts::add(std::unique_ptr<btCollisionShape> shape, const btTransform& local) {
  parts_.push_back({shape.get(), frame_ * local, owner_});
  shapes_.push_back(std::move(shape));
}

btCollisionShape* ShapeParts::own(std::unique_ptr<btCollisionShape> shape) {
  shapes_.push_back(std::move(shape));
  return shapes_.back().get();
}

void ShapeParts::clear() {
  parts_.clear();
  // Containers were added after the parts they hold: free them first.
  while (!shapes_.empty()) shapes_.pop_back();
  meshes_.clear();
  frame_ = btTransform::getIdentity();
  owner_ = 0;
}

float shapeSize(float value, const char* what, const ShapeContext& context) {
  if (value >= kSmallestSize && std::isfinite(value)) return value;
  debugLog("collider on " + context.ownerName + ": " + what + " " + std::to_string(value) +
           " is not a usable size; using " + std::to_string(kSmallestSize));
  return kSmallestSize;
}

float largestAxis(Vec3 scale) {
  return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace varnok
