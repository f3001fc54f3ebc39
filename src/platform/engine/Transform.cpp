// World pose from the parent chain, and reparenting that keeps the child order consistent.
// Scale composes per axis; a rotated parent with uneven scale is approximated, as engines do.
#include "platform/engine/Transform.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

// Nothing is cached: transformPoint asks the parent for its own world pose, and so on up to the
// root. Under an unrotated parent at (10,0,0) with scale 2, a local (1,0,0) gives (12,0,0).
Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return (parent_->rotation() * localRotation_).normalized();
}

void Transform::setRotation(Quat world) {
  // World rotation is parent * local, so the parent's is undone from the left; the conjugate is
  // the inverse only because rotations are kept normalized.
  Quat q = parent_ ? parent_->rotation().conjugate() * world : world;
  localRotation_ = q.normalized();
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vec3::scale(parent_->lossyScale(), localScale_);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation() * Vec3::scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p = rotation().conjugate() * (world - position());
  Vec3 s = lossyScale();
  // A flattened axis cannot be inverted; dividing by 1 keeps the result finite, though the point
  // will not map back.
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
  return {p.x / safe(s.x), p.y / safe(s.y), p.z / safe(s.z)};
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // would make a cycle
  // Read before changeParent, since these getters go through parent_.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  World& world = owner_.world();
  world.changeParent(*this, parent);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 becomes a local 3.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    localScale_ = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)};
  }
  world.activeChanged(owner_);  // the new parent may be active where the old was not, or back
}

// Leaves the local pose as it is, so the world pose may jump; setParent restores it when asked.
// Erasing keeps the order of the remaining siblings.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Roots are counted in the world's root list; -1 means the transform is not in its list.
int Transform::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.world().rootTransforms();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::setSiblingIndex(int index) { owner_.world().moveSibling(*this, index); }

// Starts at the parent, so a transform is not its own child; setParent therefore tests for itself
// separately.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (Transform* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace varnok
