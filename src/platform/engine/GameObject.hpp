// A scene object: a name, an active flag, a transform and the components that give it behaviour.
// Objects are created and destroyed only through their World, which owns them.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Transform.hpp"

namespace varnok {

class World;
struct TypeInfo;

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  // Active only when this object and all its parents are.
  bool activeInHierarchy() const { return hierarchyActive_; }
  void setActive(bool active);

  // Kept out of the scene: a prefab's pattern that copies are made from. Never runs.
  bool isTemplate() const { return template_; }
  bool isPendingDestroy() const { return pendingDestroy_; }
  bool keptAcrossLoads() const { return keepAcrossLoads_; }

  // Adds a component; it wakes at once when the object is active.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attachComponent(std::move(owned), nullptr);
    return raw;
  }
  // Adds a component made from its registered type (used by the scene loader and copies).
  Component* addComponent(const TypeInfo& type);
  Component* attachComponent(std::unique_ptr<Component> component, const TypeInfo* type);

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // This object's component of the type or, failing that, the first one among its
  // active descendants, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      GameObject& o = child->gameObject();
      if (!includeInactive && !o.activeSelf()) continue;
      if (auto* t = o.getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* componentBySerial(uint64_t serial) const;

 private:
  friend class World;
  World& world_;
  ObjectId id_;
  std::string name_;
  Transform transform_;
  bool active_ = true;
  bool template_ = false;
  bool pendingDestroy_ = false;
  bool keepAcrossLoads_ = false;
  bool hierarchyActive_ = false;  // cached; the world refreshes it on every change
  bool everActive_ = false;       // Awake runs the first time the object is active in the hierarchy
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace varnok
