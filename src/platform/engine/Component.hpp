// The base of every behaviour: lifecycle hooks the world calls in frame order, and the
// timed sequences and delayed calls that belong to the component and die with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Task.hpp"

namespace varnok {

class GameObject;
class Transform;
class World;
struct TypeInfo;

// What a contact tells the components of both bodies.
struct Collision {
  GameObject* other = nullptr;
  // Length of the relative velocity at the moment of impact, before the solver acted.
  float relativeSpeed = 0;
  Vec3 point;
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerStay(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*contact*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo* type() const { return type_; }
  uint64_t serial() const { return serial_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs `sequence` at once up to its first wait; the world resumes it from then on.
  // Sequences stop when the component is destroyed or its object is deactivated.
  void startSequence(Task sequence);
  void stopAllSequences();
  // Calls `fn` after `seconds` of game time, unless the component is gone by then.
  void invoke(double seconds, std::function<void()> fn);
  // The same for a registered operation without parameters, by name.
  void invokeOperation(double seconds, const std::string& operation);

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint64_t serial_;
  uint64_t createdFrame_ = 0;
  size_t slot_ = 0;  // position in the world's update list
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // last reported by OnEnable / OnDisable
};

}  // namespace varnok
