// Small steps every screen of the game takes: showing and hiding scene objects, setting labels and
// pictures, playing a sound, and looking a text up, each skipping what the scene does not have.
#pragma once

#include <string>
#include <vector>

#include "localisation/languageManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/ui/Widgets.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok::screen {

inline void setShown(const ObjectRef& ref, bool shown) {
  if (GameObject* o = ref.get()) o->setActive(shown);
}

inline void setText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->text = text;
}

inline void setSprite(const Handle<Image>& image, const std::string& sprite) {
  if (Image* i = image.get()) i->sprite = sprite;
}

inline void playSound(soundsEngine::Sound sound) {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlaySound(sound);
}

inline void playClick() { playSound(soundsEngine::Sound::menu); }

// The catalogue text in the current language; "" without a catalogue.
inline std::string text(const std::string& key) {
  languageManager* language = languageManager::instance.get();
  return language ? language->GetText(key) : std::string();
}

// The picture at `index`, or "" when the list has none there.
inline std::string pictureAt(const std::vector<std::string>& pictures, int index) {
  return index >= 0 && static_cast<size_t>(index) < pictures.size()
             ? pictures[static_cast<size_t>(index)]
             : std::string();
}

}  // namespace varnok::screen
