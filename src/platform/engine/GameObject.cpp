// Scene object basics: activation, components, lookup by serial for handles.
// Structural changes go through the world so that lifecycle hooks run in order.
#include "platform/engine/GameObject.hpp"

#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  world_.activeChanged(*this);
}

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  return attachComponent(type.create(), &type);
}

Component* GameObject::attachComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component* raw = component.get();
  raw->owner_ = this;
  raw->type_ = type ? type : TypeRegistry::global().typeOf(*raw);
  components_.push_back(std::move(component));
  world_.registerComponent(*raw);
  return raw;
}

Component* GameObject::componentBySerial(uint64_t serial) const {
  for (const auto& c : components_)
    if (c->serial() == serial) return c.get();
  return nullptr;
}

}  // namespace varnok
