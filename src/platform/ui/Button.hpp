// A pressable control: the handler bound in the scene, then any listeners added by code
// (list rows bind their own arguments). A disabled button takes the press and does nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class Button : public Component {
 public:
  bool interactable = true;
  HandlerRef onClick;
  std::vector<std::function<void()>> listeners;

  void addListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
  void removeAllListeners() { listeners.clear(); }
  // Runs the bound handler and the listeners; does nothing when disabled or inactive.
  // True when it ran.
  bool press();

  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
  }
};

}  // namespace varnok
