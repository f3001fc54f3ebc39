// Language choice: marks the current language's button, stores a new choice through the
// catalogue and returns to the main menu, or to the online home while the player is online.
#include "localisation/panelLanguageEngine.hpp"

#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "localisation/languageManager.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/Widgets.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

namespace {
constexpr int kLanguageCount = 5;
}

void panelLanguageEngine::Start() {
  if (GameObject* panel = panelLanguage.get()) panel->setActive(false);
  buttonStateHelper();
}

void panelLanguageEngine::buttonStateHelper() {
  const languageManager* catalogue = languageManager::instance.get();
  int current = catalogue ? catalogue->currentLang : 0;
  // A stored number that is no language shows the texts in English, so English is marked.
  if (current < 0 || current >= kLanguageCount) current = 0;
  for (size_t i = 0; i < languageBtns.size(); ++i)
    showButtonSprite(i, static_cast<int>(i) == current ? 1 : 0);
}

void panelLanguageEngine::resetAllButtons() {
  for (size_t i = 0; i < languageBtns.size(); ++i) showButtonSprite(i, 0);
}

void panelLanguageEngine::showButtonSprite(size_t index, size_t which) {
  if (index >= languageBtns.size() || which >= buttonSprites.size()) return;
  Button* button = languageBtns[index].get();
  Image* image = button ? button->gameObject().getComponent<Image>() : nullptr;
  if (image) image->sprite = buttonSprites[which];
}

void panelLanguageEngine::actionLanguagePanel(bool isOpen) {
  playClickSound();
  if (GameObject* panel = panelLanguage.get()) panel->setActive(isOpen);
}

void panelLanguageEngine::actionChangeLanguage(int lang) {
  // Only the five buttons choose; any other number (a script, a bad scene) would store a
  // language that does not exist, so it changes nothing.
  if (lang < 0 || lang >= kLanguageCount) {
    debugLog("panelLanguageEngine: there is no language " + std::to_string(lang) +
             ", nothing changed");
    return;
  }
  playClickSound();
  resetAllButtons();
  showButtonSprite(static_cast<size_t>(lang), 1);
  if (languageManager* catalogue = languageManager::instance.get()) {
    catalogue->setLanguage(lang);
  } else if (PreferenceStore* prefs = Services::get().prefs) {
    // Without a catalogue the choice is still kept, for the next start of the app.
    debugLog("panelLanguageEngine: no text catalogue, language " + std::to_string(lang) +
             " only stored");
    prefs->setInt("GAMELANGUAGE", lang);
    prefs->saveSoon();
  }
  reloadScene();
}

void panelLanguageEngine::reloadScene() {
  if (utilityEngine::isMultiplayerMode) {
    navigationEngine::actionGoMultiHome();
  } else {
    navigationEngine::actionGoHome();
  }
}

void panelLanguageEngine::playClickSound() {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlayMenuSound();
}

void panelLanguageEngine::describe(TypeBuilder<panelLanguageEngine>& t) {
  t.field("panelLanguage", &panelLanguageEngine::panelLanguage)
      .field("languageBtns", &panelLanguageEngine::languageBtns)
      .field("buttonSprites", &panelLanguageEngine::buttonSprites)
      .method("actionLanguagePanel", &panelLanguageEngine::actionLanguagePanel)
      .method("actionChangeLanguage", &panelLanguageEngine::actionChangeLanguage)
      .method("buttonStateHelper", &panelLanguageEngine::buttonStateHelper)
      .method("resetAllButtons", &panelLanguageEngine::resetAllButtons)
      .method("reloadScene", &panelLanguageEngine::reloadScene)
      .method("playClickSound", &panelLanguageEngine::playClickSound);
}

}  // namespace varnok
