// Handles: how components keep references to scene objects and other components.
// A handle reads as missing once its target is destroyed, instead of dangling.
#pragma once

#include <cstdint>
#include <type_traits>

namespace varnok {

class GameObject;
class Component;

// Every object and component gets a serial from one process-wide counter, so a handle
// can never alias a newer object, not even one of a later world.
struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint64_t serial = 0;
  bool isSet() const { return serial != 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

namespace detail {
GameObject* resolveObject(ObjectId id);
Component* resolveComponent(ObjectId owner, uint64_t componentSerial);
ObjectId idOf(const GameObject& object);
ObjectId ownerIdOf(const Component& component);
uint64_t serialOf(const Component& component);
}  // namespace detail

// Handle to a scene object or to a component of type T.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { *this = target; }

  Handle& operator=(T* target) {
    if (!target) {
      owner_ = {};
      serial_ = 0;
    } else if constexpr (std::is_same_v<T, GameObject>) {
      owner_ = detail::idOf(*target);
    } else {
      owner_ = detail::ownerIdOf(*target);
      serial_ = detail::serialOf(*target);
    }
    return *this;
  }

  // The target, or nullptr once it is gone.
  T* get() const {
    if (!owner_.isSet()) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::resolveObject(owner_);
    } else {
      return static_cast<T*>(detail::resolveComponent(owner_, serial_));
    }
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isSet() const { return owner_.isSet(); }
  ObjectId ownerId() const { return owner_; }
  uint64_t componentSerial() const { return serial_; }
  friend bool operator==(const Handle& a, const Handle& b) {
    return a.owner_ == b.owner_ && a.serial_ == b.serial_;
  }

 private:
  ObjectId owner_;
  uint64_t serial_ = 0;
};

using ObjectRef = Handle<GameObject>;

}  // namespace varnok
