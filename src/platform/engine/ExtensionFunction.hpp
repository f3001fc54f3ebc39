// Lookups that list screens share: the component on the n-th direct child of a row.
// A row template's child order is therefore part of its list's contract.
#pragma once

#include "platform/engine/GameObject.hpp"

namespace varnok {

struct ExtensionFunction {
  // The component of type T on the `index`-th direct child of `row` (counted from 0),
  // or nullptr when there is no such child or it has no such component.
  template <class T>
  static T* GetComponentInChildren(GameObject* row, int index) {
    if (!row) return nullptr;
    Transform* child = row->transform().child(index);
    return child ? child->gameObject().getComponent<T>() : nullptr;
  }
};

}  // namespace varnok
