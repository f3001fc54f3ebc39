// Reads the popup of the current scene for the dump. A scene without a popup shows it closed
// and empty; the centre button's label counts only while its bar is shown.
#include "online/OnlineDump.hpp"

#include "online/popupEngine.hpp"
#include "platform/engine/GameObject.hpp"

namespace varnok {

namespace {

bool shown(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

std::string textOf(const Handle<Label>& label) {
  Label* l = label.get();
  return l ? l->text : std::string();
}

}  // namespace

nlohmann::ordered_json popupJson() {
  bool open = popupEngine::isOpen && shown(popupEngine::panelPopup);
  return {
      {"open", open},
      {"title", open ? textOf(popupEngine::textPopupTitle) : ""},
      {"text", open ? textOf(popupEngine::textPopupText) : ""},
      {"button",
       open && shown(popupEngine::bottomLayer) ? textOf(popupEngine::textButtonPopupCenter) : ""},
      {"canClose", open && shown(popupEngine::buttonClose)}};
}

}  // namespace varnok
