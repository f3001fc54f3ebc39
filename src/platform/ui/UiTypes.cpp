// Registers the interface controls under the names that scene files use.
// Registering twice is harmless, so tests may call it freely.
#include "platform/ui/UiTypes.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

void registerUiTypes() {
  auto& r = TypeRegistry::global();
  r.add<RectTransform>("RectTransform");
  r.add<Label>("Label");
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Panel>("Panel");
  r.add<InputField>("InputField");
}

}  // namespace varnok
