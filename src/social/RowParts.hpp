// Filling list rows made from templates: the parts of a row are found by the position of its
// direct children, and rows stack downward from the top of their list.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ExtensionFunction.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok::rows {

template <class T>
T* part(GameObject& row, int child) {
  return ExtensionFunction::GetComponentInChildren<T>(&row, child);
}

inline void setLabel(GameObject& row, int child, const std::string& text) {
  if (Label* label = part<Label>(row, child)) label->text = text;
}

inline void setPicture(GameObject& row, int child, const std::string& sprite) {
  if (Image* image = part<Image>(row, child)) image->sprite = sprite;
}

inline void onPress(GameObject& row, int child, std::function<void()> action) {
  if (Button* button = part<Button>(row, child)) button->addListener(std::move(action));
}

inline void showChild(GameObject& row, int child, bool shown) {
  if (Transform* t = row.transform().child(child)) t->gameObject().setActive(shown);
}

// Where the row at `index` of a list goes, one row height and a small gap below the one before.
inline Vec3 rowPosition(const GameObject& list, const GameObject& row, size_t index) {
  constexpr float kRowGap = 10;
  const auto* area = list.getComponent<RectTransform>();
  const auto* rect = row.getComponent<RectTransform>();
  float areaHeight = area ? area->size.y : 0;
  float rowHeight = rect ? rect->size.y : 0;
  float top = areaHeight / 2 - rowHeight / 2;
  return {0, top - static_cast<float>(index) * (rowHeight + kRowGap), 0};
}

}  // namespace varnok::rows
