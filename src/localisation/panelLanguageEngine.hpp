// The language panel: five buttons, one per language, the current one marked. A choice is
// stored and the player's home screen is reloaded so every label is bound in the new language.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"

namespace varnok {

class panelLanguageEngine : public Component {
 public:
  ObjectRef panelLanguage;
  // In language index order: English, Turkish, Spanish, Greek, Romanian.
  std::vector<Handle<Button>> languageBtns;
  // [0] a language not chosen, [1] the current language.
  std::vector<std::string> buttonSprites;

  void Start() override;

  void actionLanguagePanel(bool isOpen);
  void actionChangeLanguage(int lang);

  void buttonStateHelper();
  void resetAllButtons();
  void reloadScene();
  void playClickSound();

  static void describe(TypeBuilder<panelLanguageEngine>& t);

 private:
  // Shows sprite `which` of buttonSprites on button `index`, when both exist.
  void showButtonSprite(size_t index, size_t which);
};

}  // namespace varnok
