// The rule of the long-lived players (run state, texts, sound): the first instance is kept
// across scene loads, a later one destroys its own object.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

// Call from Awake. True when `self` is now the instance; false when another one already
// is, in which case self's object is on its way out.
template <class T>
bool adoptSingleton(Handle<T>& instance, T& self) {
  T* existing = instance.get();
  if (existing && existing != &self) {
    self.world().destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  self.world().keepAcrossLoads(self.gameObject());
  return true;
}

}  // namespace varnok
