// Copies of objects and templates: the subtree, its components and their described fields,
// with every reference into the original moved to the matching part of the copy.
#include <unordered_map>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

namespace {

// Maps the serials of originals to their copies. copyStructure fills it and copyFields reads it;
// nullptr means the original has no copy, and remap then leaves the reference as it is.
class SubtreeCopyMap : public CopyMap {
 public:
  GameObject* copyOf(const GameObject& original) const override {
    auto it = objects.find(original.id().serial);
    return it == objects.end() ? nullptr : it->second;
  }
  Component* copyOf(const Component& original) const override {
    auto it = components.find(original.serial());
    return it == components.end() ? nullptr : it->second;
  }
  std::unordered_map<uint64_t, GameObject*> objects;
  std::unordered_map<uint64_t, Component*> components;
};

// First pass: makes the objects and components depth first, parents before children, and records
// each pair in `map`. Described fields wait for copyFields, because a reference may point to a
// part that is not made yet.
GameObject* copyStructure(World& world, const GameObject& original, Transform* parent,
                          SubtreeCopyMap& map) {
  GameObject* copy = world.createObject(original.name(), parent);
  // Copies the object's own flag, not the hierarchy state, so an active child of an inactive
  // parent stays marked active.
  copy->setActive(original.activeSelf());
  Transform& t = copy->transform();
  t.setLocalPosition(original.transform().localPosition());
  t.setLocalRotation(original.transform().localRotation());
  t.setLocalScale(original.transform().localScale());
  map.objects[original.id().serial] = copy;
  for (const auto& c : original.components()) {
    const TypeInfo* type = c->type();
    if (!type || !type->create) {
      errorLog("copy of " + original.name() + " leaves out a component of unregistered type");
      continue;
    }
    Component* made = copy->addComponent(*type);
    made->setEnabled(c->enabled());
    map.components[c->serial()] = made;
  }
  for (Transform* child : original.transform().children())
    copyStructure(world, child->gameObject(), &t, map);
  return copy;
}

void copyFields(const GameObject& original, const SubtreeCopyMap& map) {
  for (const auto& c : original.components()) {
    // Components that copyStructure left out have no entry and are skipped.
    Component* target = map.copyOf(*c);
    if (!target) continue;
    // Each type lists its own fields, so the walk through `base` is what brings over the inherited
    // ones.
    for (const TypeInfo* t = c->type(); t; t = t->base)
      for (const auto& f : t->fields) f.copy(*c, *target, map);
  }
  for (Transform* child : original.transform().children()) copyFields(child->gameObject(), map);
}

}  // namespace

// copyFields needs the complete map, so it runs only after copyStructure has returned for the
// whole subtree.
GameObject* World::instantiate(const GameObject& original, Transform* parent) {
  beginConstruction();
  SubtreeCopyMap map;
  GameObject* copy = copyStructure(*this, original, parent, map);
  copyFields(original, map);
  endConstruction({copy});
  return copy;
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  beginConstruction();
  SubtreeCopyMap map;
  GameObject* copy = copyStructure(*this, original, parent, map);
  // Must follow copyStructure, which sets the root's local position and rotation from the
  // original. The scale and the children's local transforms stay as copied.
  copy->transform().setPosition(position);
  copy->transform().setRotation(rotation);
  copyFields(original, map);
  endConstruction({copy});
  return copy;
}

}  // namespace varnok
