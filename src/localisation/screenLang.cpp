// Label binding shared by all screens. A screen with a missing label still gets every other
// label bound: one debug line per failure tells the scene author what to fix.
#include "localisation/screenLang.hpp"

#include "localisation/languageManager.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

void screenLang::Awake() { setLanguage(); }

void screenLang::setLanguage() {
  for (const auto& [go, lang] : labelList()) setTextUI(go, lang);
}

void screenLang::setTextUI(std::string go, std::string lang) {
  const char* failure = nullptr;
  GameObject* object = world().find(go);
  Label* label = object ? object->getComponent<Label>() : nullptr;
  languageManager* catalogue = languageManager::instance.get();
  if (!object) {
    failure = "no active object of that name";
  } else if (!label) {
    failure = "the object has no label";
  } else if (!catalogue) {
    failure = "no text catalogue is loaded";
  }
  if (failure) {
    debugLog("text binding: label \"" + go + "\" (key \"" + lang + "\") not set: " + failure);
    return;
  }
  label->text = catalogue->GetText(lang);
}

void screenLang::describe(TypeBuilder<screenLang>& t) {
  t.method("setLanguage", &screenLang::setLanguage).method("setTextUI", &screenLang::setTextUI);
}

}  // namespace varnok
